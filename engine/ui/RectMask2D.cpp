/*
 * Tests a screen point against the padded rectangle; a disabled mask, or one without a rectangle
 * transform, accepts the point.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui
{

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const
{
    if (!IsActiveAndEnabled())
        return true;
    const auto* rect = RectTransform::Of(&GetTransform());
    if (!rect)
        return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, local))
        return false;
    engine::Rect r = rect->GetRect();
    // Both insets come off the size: width 100 with left 10 and right 20 leaves 70.
    r = {r.x + _padding.x, r.y + _padding.y, r.width - _padding.x - _padding.z, r.height - _padding.y - _padding.w};
    return r.Contains(local);
}

} // namespace engine::ui
