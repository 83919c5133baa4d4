/*
 * Fits a UI frame to wide screens by scaling it with the design ratio over the screen ratio. Start
 * finds the frame and applies the factor once; ScaleObject animates later changes and depends on
 * the frame Start stored.
 */
#include "framework/ui/ScalableObject.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace qor::Utils
{

float ScalableObject::ScreenAspectRatio()
{
    return engine::ui::Screen::AspectRatio();
}

bool ScalableObject::IsNarrow(float aspectRatio)
{
    // NaN fails both ordinary comparisons and would pass as a wide screen, so it is caught here.
    // This also keeps zero away from the divisions that follow an IsNarrow check.
    if (!std::isfinite(aspectRatio) || aspectRatio <= 0.0f)
        return true;
    return aspectRatio < NarrowAspectLimit;
}

float ScalableObject::ScreenScale(float aspectRatio) const
{
    return overRideScale ? specificScale : _designAR / aspectRatio;
}

void ScalableObject::Start()
{
    _frame = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (!_frame)
        return;
    const float aspect = ScreenAspectRatio();
    if (IsNarrow(aspect))
        return;
    const float s = ScreenScale(aspect);
    // Multiplies the authored scale instead of replacing it. At aspect 0.75 the factor is 0.462 /
    // 0.75 = 0.616, and with adjustX an anchored x of 100 becomes 61.6.
    _frame->SetLocalScale(_frame->LocalScale() * s);
    engine::Vector2 anchored = _frame->AnchoredPosition();
    if (adjustX)
        anchored.x *= s;
    if (adjustY)
        anchored.y *= s;
    if (adjustX || adjustY)
        _frame->SetAnchoredPosition(anchored);
}

engine::Tween ScalableObject::ScaleObject(float duration, float scalar, const std::optional<engine::Curve>& animationCurve)
{
    if (!_frame)
        return {};
    const float aspect = ScreenAspectRatio();
    engine::Tween tween;
    if (IsNarrow(aspect))
    {
        tween = engine::Tweens::Scale(*_frame, 1.0f, duration);
    }
    else
    {
        engine::Vector3 current = _frame->LocalScale();
        // The target is a multiple of the current scale, so a frame at zero could otherwise never
        // grow.
        if (current.x == 0.0f && current.y == 0.0f && current.z == 0.0f)
            current = engine::Vector3::One();
        tween = engine::Tweens::Scale(*_frame, current * (ScreenScale(aspect) * scalar), duration);
    }
    if (animationCurve)
        tween.SetEase(*animationCurve);
    return tween;
}

float ScalableObject::GetScalar() const
{
    const float aspect = ScreenAspectRatio();
    return IsNarrow(aspect) ? 1.0f : _designAR / aspect;
}

} // namespace qor::Utils
