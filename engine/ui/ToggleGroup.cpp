/*
 * Tracks member toggles through handles and switches the rest off when one turns on. Toggle::Set
 * asks it whether the last one may go off, then calls NotifyToggleOn. Queries and loops work on
 * the list built by Live, which leaves out handles whose toggle is gone.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui
{

std::vector<Toggle*> ToggleGroup::Live() const
{
    std::vector<Toggle*> out;
    for (const auto& h : _toggles)
        if (Toggle* t = h.Get())
            out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const
{
    for (Toggle* t : Live())
        if (t->IsOn())
            return true;
    return false;
}

// Active here means switched on: toggles that are on but disabled are returned too.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* t : Live())
        if (t->IsOn())
            out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    const bool old = _allowSwitchOff;
    // Toggle::Set would otherwise turn the last toggle straight back on, so the permission is
    // lifted for the loop.
    _allowSwitchOff = true;
    for (Toggle* t : Live())
        t->Set(false, notify);
    _allowSwitchOff = old;
}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    for (const auto& h : _toggles)
        if (h.Get() == toggle)
            return;
    _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    // Dead handles are dropped in the same pass, which keeps the list from collecting them.
    std::erase_if(_toggles, [toggle](const Handle<Toggle>& h) { return !h.Get() || h.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify)
{
    // Live returns a separate vector, so a listener that registers a toggle does not disturb this
    // loop.
    for (Toggle* t : Live())
        if (t != toggle && t->IsOn())
        {
            // Direct: going through Set would consult the group again.
            t->_isOn = false;
            t->UpdateGraphic();
            if (notify)
                t->onValueChanged.Invoke(false);
        }
}

} // namespace engine::ui
