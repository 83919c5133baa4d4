#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::access
{

// Marks a scroll view for the reader. Screens that keep the focused element visible add it to the
// scroll view's object; three-finger scroll gestures of the reader arrive through Scroll().
class AccessibleScrollArea : public Component
{
public:
    enum class Direction
    {
        Up,
        Down
    };

    // Raised by Scroll (the owner moves its scroll view).
    Event<Direction> onScroll;
    void Scroll(Direction direction) { onScroll.Invoke(direction); }
};

} // namespace engine::access
