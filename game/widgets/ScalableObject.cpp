/*
 * Scales a rect by a factor taken from the screen's width / height, at once or as a tween. Start
 * looks up the rect and applies the factor; ScaleWithResolution can look it up too, while
 * ScaleObject and Scale do nothing to the rect until it is known. ScaleObject multiplies the
 * current scale, so on a wide screen a second call applies the factor again.
 */
#include "game/widgets/ScalableObject.h"

#include "game/widgets/WidgetTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace GameObjects
{

void ScalableObject::Start()
{
    _frame = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (_frame)
        ScaleObject();
}

float ScalableObject::ScreenRatio()
{
    const int height = engine::ui::Screen::Height();
    // Avoids dividing by zero; the 0 lies below the threshold, so such a screen counts as narrow.
    if (height <= 0)
        return 0.0f;
    return static_cast<float>(engine::ui::Screen::Width()) / static_cast<float>(height);
}

float ScalableObject::ScreenFactor() const
{
    const float ratio = ScreenRatio();
    if (ratio < ThresholdRatio)
        return 1.0f;
    // A 1200 x 1600 screen has ratio 0.75, giving 0.576 / 0.75 = 0.768. The ratio is at least 0.6
    // here, so the division is well defined.
    return overRideScale ? specificScale : _designAR / ratio;
}

void ScalableObject::ScaleObject()
{
    if (!_frame || ScreenRatio() < ThresholdRatio)
        return;
    const float s = ScreenFactor();
    _frame->SetLocalScale(_frame->LocalScale() * s);
    engine::Vector2 anchored = _frame->AnchoredPosition();
    if (adjustX)
        anchored.x *= s;
    if (adjustY)
        anchored.y *= s;
    if (adjustX || adjustY)
        _frame->SetAnchoredPosition(anchored);
}

void ScalableObject::ScaleWithResolution(float duration, float scalar)
{
    // Screens may call this before the first frame of the object.
    if (!_frame)
        _frame = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (!_frame)
        return;
    if (ScreenRatio() < ThresholdRatio)
    {
        WidgetTweens::Scale(*_frame, engine::Vector3::One() * scalar, duration);
        return;
    }
    const float s = ScreenFactor() * scalar;
    const engine::Vector3 current = _frame->LocalScale();
    // Multiplying a zero scale would leave the rect at zero, so a hidden rect grows towards the
    // factor itself.
    const engine::Vector3 base = current == engine::Vector3::Zero() ? engine::Vector3::One() : current;
    WidgetTweens::Scale(*_frame, base * s, duration);
}

engine::Sequence ScalableObject::Scale(float val, float duration)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (_frame)
        sequence.Append(WidgetTweens::Scale(*_frame, engine::Vector3::One() * val, duration));
    return sequence;
}

} // namespace GameObjects
