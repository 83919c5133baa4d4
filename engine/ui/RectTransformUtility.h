#pragma once

#include "engine/core/Math.h"

namespace engine::ui
{

class RectTransform;

// Conversions between screen pixels and rectangles for screen-space overlay canvases, where world
// space is screen space (no camera). Rotated or tilted rectangles are handled by casting the ray
// through the screen point along the depth axis onto the rectangle's plane.
struct RectTransformUtility
{
    // The point in the rectangle's local space (pivot at origin) under a screen point; false when
    // the rectangle's plane is edge-on to the screen.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
    // The point on the rectangle's plane under a screen point, in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // World to screen and back for overlay canvases (the identity on x and y).
    static Vector2 WorldToScreenPoint(Vector3 worldPoint) { return {worldPoint.x, worldPoint.y}; }
    static Vector3 ScreenToWorldPoint(Vector2 screenPoint) { return {screenPoint.x, screenPoint.y, 0}; }
    // The screen-space bounding box of a rectangle's world corners.
    static engine::Rect ScreenRect(const RectTransform& rect);
};

} // namespace engine::ui
