#pragma once

#include "engine/core/Math.h"

namespace engine::text
{

class Label;

// Hit tests of screen points against a label's layout. Screen points are in pixels with the origin
// at the lower left, as the overlay canvases place their objects in screen space.
class TextUtilities
{
public:
    // The label's local-space point under a screen point; false when the label's plane is edge-on
    // to the screen (then nothing is hit).
    static bool ScreenToLocal(const Label& label, Vector2 screenPoint, Vector2& localPoint);

    // The index into textInfo.linkInfo of the link under the point, or -1. A link is hit on the
    // boxes it covers on each line: from its first to its last drawn element on that line (blanks
    // between words count), from the line's descender to its ascender.
    static int FindIntersectingLink(const Label& label, Vector2 screenPoint);
    // The link whose boxes come nearest to the point (0 inside), or -1 when no link is drawn.
    static int FindNearestLink(const Label& label, Vector2 screenPoint);
    // The index of the drawn element whose quad holds the point, or -1.
    static int FindIntersectingCharacter(const Label& label, Vector2 screenPoint);
};

} // namespace engine::text
