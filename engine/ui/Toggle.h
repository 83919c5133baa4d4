#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui
{

class Graphic;
class ToggleGroup;

// An on/off switch. A tap flips it; in a group, turning one on turns the others off, and the last
// one on cannot be turned off unless the group allows switching off.
class Toggle : public Selectable, public IPointerClickHandler
{
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    // Sets the state and notifies listeners when it changed.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    // The check mark, shown (enabled) while on.
    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool _isOn = false;
    Handle<ToggleGroup> _group;
    Handle<Graphic> _graphic;
};

} // namespace engine::ui
