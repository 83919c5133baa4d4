/*
 * Tests screen points against the mask's rectangle; a disabled mask, or one without a rectangle,
 * lets every point through.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui
{

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const
{
    if (!IsActiveAndEnabled())
        return true;
    const auto* rect = RectTransform::Of(&GetTransform());
    return !rect || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint);
}

} // namespace engine::ui
