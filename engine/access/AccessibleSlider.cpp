/*
 * Holds a slider's value within its limits, speaks it as a percentage and moves it by a step.
 * Increment and Decrement both go through Move to SetValue, so they share its clamping and
 * notification.
 */
#include "engine/access/AccessibleSlider.h"

#include <algorithm>
#include <cmath>

namespace engine::access
{

void AccessibleSlider::SetValue(float value, bool notify)
{
    // The limits may be given in reverse, but std::clamp needs lo <= hi.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (std::isnan(value))
        return;
    value = std::clamp(value, lo, hi);
    // Compared after clamping, so a step at the limit raises no event and Move returns false.
    if (value == _value)
        return;
    _value = value;
    if (notify)
        onValueChanged.Invoke(value);
}

std::string AccessibleSlider::SpokenText() const
{
    const float range = maxValue - minValue;
    // Reversed limits work too: min 10, max 0 and value 2.5 give -7.5 / -10, spoken as 75%. Equal
    // limits give 0%.
    const float share = range == 0 ? 0 : (_value - minValue) / range;
    const int percent = static_cast<int>(std::lround(share * 100));
    std::string text = Text();
    if (!text.empty())
        text += ", ";
    return text + std::to_string(percent) + "%";
}

bool AccessibleSlider::Move(float delta)
{
    const float before = _value;
    SetValue(_value + delta);
    return _value != before;
}

bool AccessibleSlider::Increment()
{
    return Move(std::fabs(step));
}
bool AccessibleSlider::Decrement()
{
    return Move(-std::fabs(step));
}

} // namespace engine::access
