#pragma once

#include "engine/access/AccessibleElement.h"
#include "engine/core/Event.h"

namespace engine::access
{

// A value in [minValue, maxValue]: swipes up and down move it by `step`.
class AccessibleSlider : public AccessibleElement
{
public:
    float minValue = 0;
    float maxValue = 1;
    float step = 0.1f;

    float Value() const { return _value; }
    // Clamped into the range; raises onValueChanged when it changes and notify is set.
    void SetValue(float value, bool notify = true);
    Event<float> onValueChanged;

    // "<text>, 40%" (the position inside the range, rounded).
    std::string SpokenText() const override;

protected:
    bool Increment() override;
    bool Decrement() override;

private:
    bool Move(float delta);
    float _value = 0;
};

} // namespace engine::access
