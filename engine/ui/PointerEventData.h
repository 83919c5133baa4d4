#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine
{
class Object;
}

namespace engine::ui
{

// Base of everything an event handler receives. A handler may Use() it to tell later handlers
// (the ones further up the hierarchy that a widget forwards to) that it was dealt with.
class BaseEventData
{
public:
    virtual ~BaseEventData() = default;
    void Use() { _used = true; }
    bool Used() const { return _used; }
    void Reset() { _used = false; }

    // The object selected in the event system when the event was raised.
    Handle<engine::Object> selectedObject;

private:
    bool _used = false;
};

// One pointer (a finger) as the event system tracks it from press to release.
class PointerEventData : public BaseEventData
{
public:
    enum class InputButton
    {
        Left,
        Right,
        Middle
    };

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;       // screen pixels, origin lower-left
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;

    // The object under the pointer whose enter event was sent last (and the chain above it in
    // `hovered`), the object that took the press, the raw object hit at the press, and the object
    // that receives drag events.
    Handle<engine::Object> pointerEnter;
    Handle<engine::Object> pointerPress;
    Handle<engine::Object> rawPointerPress;
    Handle<engine::Object> pointerDrag;
    std::vector<Handle<engine::Object>> hovered;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

} // namespace engine::ui
