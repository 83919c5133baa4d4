/*
 * Flips a two-state widget on left clicks and keeps it consistent with its group. Clicks and code
 * both change the state through Set, which consults the group before the check graphic and
 * listeners are updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"


namespace engine::ui
{

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = _group.Get())
        old->UnregisterToggle(this);
    _group = group;
    if (group)
    {
        group->RegisterToggle(this);
        // Joining while on makes this toggle the winner: members already on are switched off.
        if (_isOn && IsActiveAndEnabled())
            group->NotifyToggleOn(this);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    _graphic = graphic;
    UpdateGraphic();
}

void Toggle::Set(bool value, bool notify)
{
    if (_isOn == value)
        return;
    // Must be stored before the group is asked, so that AnyTogglesOn no longer counts this toggle.
    // If A is the sole one on and switching off is forbidden, turning A off finds none on, so A is
    // restored without notifying its listeners.
    _isOn = value;
    ToggleGroup* group = _group.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled())
    {
        // The last toggle on in a group that forbids switching off stays on.
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff()))
        {
            const bool forcedBackOn = !value; // nothing changed after all
            _isOn = true;
            // The others' listeners run before this one's: turning B on while A is on reports A
            // false, then B true.
            group->NotifyToggleOn(this, notify);
            if (forcedBackOn)
            {
                UpdateGraphic();
                return;
            }
        }
    }
    UpdateGraphic();
    if (notify)
        onValueChanged.Invoke(_isOn);
}

void Toggle::UpdateGraphic()
{
    if (Graphic* g = _graphic.Get())
        g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable())
        return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable()
{
    // Set skips the group while the toggle is inactive, so one turned on in that time switches the
    // others off here.
    if (ToggleGroup* group = _group.Get(); group && _isOn)
        group->NotifyToggleOn(this);
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = _group.Get())
        group->UnregisterToggle(this);
}

} // namespace engine::ui
