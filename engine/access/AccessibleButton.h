#pragma once

#include "engine/access/AccessibleElement.h"
#include "engine/core/Event.h"

namespace engine::access
{

// A button for reader users: a double tap while focused raises onClick. Callers wire it to the
// on-screen button they stand in for (`ada->onClick += [b] { b->Click(); }`).
class AccessibleButton : public AccessibleElement
{
public:
    Event<> onClick;

    // "<text>, button", with ", dimmed" while not interactable.
    std::string SpokenText() const override;
    // Raises onClick as a double tap would (no-op while not interactable).
    void Click();

protected:
    bool Activate() override;
};

} // namespace engine::access
