/*
 * Flips an on/off value on a double tap: Activate goes through SetIsOn, so onValueChanged handlers
 * run before the reader speaks the new state built by SpokenText.
 */
#include "engine/access/AccessibleToggle.h"

namespace engine::access
{

void AccessibleToggle::SetIsOn(bool isOn, bool notify)
{
    if (_isOn == isOn)
        return;
    _isOn = isOn;
    if (notify)
        onValueChanged.Invoke(isOn);
}

std::string AccessibleToggle::SpokenText() const
{
    std::string text = Text();
    if (!text.empty())
        text += ", ";
    text += _isOn ? "switch, on" : "switch, off";
    return text;
}

bool AccessibleToggle::Activate()
{
    SetIsOn(!_isOn);
    ScreenReader::Instance().RepeatFocusedItem();
    return true;
}

} // namespace engine::access
