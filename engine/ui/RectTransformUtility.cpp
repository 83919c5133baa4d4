/*
 * Casts a screen point along the depth axis onto a rectangle's plane, then takes the hit into
 * local space for the containment test. Each step returns false when the cast fails and leaves its
 * output untouched. Newly created rectangles are synced first, because matrices read before that
 * could hold stale positions.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector3& worldPoint)
{
    RectTransform::SyncCreated(); // cheap; a full Prepare here would run per graphic of a raycast
    const Matrix4x4 m = rect.LocalToWorldMatrix();
    const Vector3 origin = m.MultiplyPoint(Vector3::Zero());
    // Not normalised: its length carries the scale, so a rectangle scaled to zero on one axis
    // fails the test below just as an edge-on one does.
    const Vector3 normal = Vector3::Cross(m.MultiplyVector({1, 0, 0}), m.MultiplyVector({0, 1, 0}));
    // Ray: (sx, sy, 0) + t (0, 0, 1).
    if (std::fabs(normal.z) < 1e-6f)
        return false;
    const Vector3 rayOrigin{screenPoint.x, screenPoint.y, 0};
    // Solves (rayOrigin + t * depth - origin) . normal = 0. An untilted rectangle at z = 5 gives t
    // = 5; negative t is accepted too.
    const float t = Vector3::Dot(origin - rayOrigin, normal) / normal.z;
    worldPoint = {screenPoint.x, screenPoint.y, t};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint)
{
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world))
        return false;
    localPoint = rect.InverseTransformPoint(world).XY();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint)
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local))
        return false;
    return rect.GetRect().Contains(local);
}

engine::Rect RectTransformUtility::ScreenRect(const RectTransform& rect)
{
    RectTransform::SyncCreated(); // cheap; a full Prepare here would run per graphic of a raycast
    const auto corners = rect.GetWorldCorners();
    // Starting from a real corner keeps the box right for rotated rectangles, whose lower-left
    // corner need not be the minimum.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine::ui
