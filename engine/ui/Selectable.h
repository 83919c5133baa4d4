#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui
{

class Graphic;

// Base of the widgets that take taps (buttons, toggles, sliders, input fields, dropdowns). A widget
// is interactable when its own flag is on and every canvas group above it allows interaction; a
// widget that is not interactable ignores taps (but still blocks rays to what lies below it).
// Transitions (tints, sprite swaps) are left to the app.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // The own flag, the canvas groups above, and the object active and the widget enabled.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    bool IsPressed() const { return _pressed; }
    bool IsHighlighted() const { return _hovered; }
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnDisable() override;
    // Called when the interactable flag changes.
    virtual void OnInteractableChanged() {}

    bool _selected = false;

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    Handle<Graphic> _targetGraphic;
};

} // namespace engine::ui
