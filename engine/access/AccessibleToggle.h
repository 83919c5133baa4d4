#pragma once

#include "engine/access/AccessibleElement.h"
#include "engine/core/Event.h"

namespace engine::access
{

// A switch: a double tap flips it and raises onValueChanged.
class AccessibleToggle : public AccessibleElement
{
public:
    bool IsOn() const { return _isOn; }
    // Raises onValueChanged when the value changes and notify is set.
    void SetIsOn(bool isOn, bool notify = true);
    Event<bool> onValueChanged;

    // "<text>, switch, on" / "..., off".
    std::string SpokenText() const override;

protected:
    bool Activate() override;

private:
    bool _isOn = false;
};

} // namespace engine::access
