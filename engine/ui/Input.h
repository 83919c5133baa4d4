#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace engine::ui
{

// One finger on the screen.
struct Touch
{
    enum class Phase
    {
        Began,
        Moved,
        Stationary,
        Ended,
        Canceled
    };
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    Phase phase = Phase::Began;
};

// The touch screen and keyboard as the app reads them. The app (or a test) feeds events; they are
// queued and delivered in the BeforeUpdate phase of the next frame, in the order fed: first the
// touch list is brought up to date for all of them (so TouchCount() during the frame's events
// counts every finger down in that frame), then each event goes to the event system. A finger
// lifted in a frame is still counted, with phase Ended, during that frame and gone in the next.
// Text typed goes to the input field being edited. Runtime::Reset clears everything.
struct Input
{
    static void PointerDown(int pointerId, Vector2 screenPosition);
    static void PointerMove(int pointerId, Vector2 screenPosition);
    static void PointerUp(int pointerId, Vector2 screenPosition);
    // A scroll wheel or two-finger scroll over a point.
    static void Scroll(Vector2 screenPosition, Vector2 delta);
    // Keyboard: characters typed, a deleted character, the return key, leaving the field.
    static void TypeText(std::string_view text);
    static void Backspace();
    static void Submit();

    // Delivers the queue now (tests that do not step frames; the frame loop calls it too).
    static void DeliverQueued();

    static int TouchCount();
    // The i-th finger in the order they went down; a default touch when out of range.
    static Touch GetTouch(int index);
    // The position of the last finger that moved or went down (kept after it lifts).
    static Vector2 MousePosition();
    // Button 0 is "any finger": held, went down this frame, went up this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static void Reset();
};

} // namespace engine::ui
