#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine::ui
{

class Toggle;

// Makes its toggles mutually exclusive.
class ToggleGroup : public Component
{
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off (notifying their listeners), even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns the others off after `toggle` turned on.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);

private:
    std::vector<Toggle*> Live() const;

    bool _allowSwitchOff = false;
    std::vector<Handle<Toggle>> _toggles;
};

} // namespace engine::ui
