/*
 * Animates UI properties by handing Tweens::To a getter, a setter, an end value and a duration.
 * The getter and setter capture a handle by value and check it before touching the component. Each
 * tween is then bound to that same component through SetTarget, so killing by target works per
 * component and not per property. The two-component rect properties go through RectVector, while
 * the single-axis moves build their own lambdas because they must keep the other coordinate.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui
{

namespace
{
// The handles inside the getters and setters keep a tween that outlives a frame of its target from
// touching freed memory; the target binding kills it first in practice.
template <class T>
Handle<T> Weak(T& component)
{
    return Handle<T>(&component);
}
} // namespace

Tween UiTweens::Fade(CanvasGroup& group, float endAlpha, float duration)
{
    auto h = Weak(group);
    // With the target gone, the getter still has to return a number, so it gives 0, and the setter
    // then drops whatever is computed from it.
    return Tweens::To<float>([h] { return h ? h->Alpha() : 0.0f; },
                             [h](float a) {
                                 if (h)
                                     h->SetAlpha(a);
                             },
                             endAlpha, duration)
        .SetTarget(&group);
}

Tween UiTweens::Fade(Graphic& graphic, float endAlpha, float duration)
{
    auto h = Weak(graphic);
    return Tweens::To<float>([h] { return h ? h->Alpha() : 0.0f; },
                             [h](float a) {
                                 if (h)
                                     h->SetAlpha(a);
                             },
                             endAlpha, duration)
        .SetTarget(&graphic);
}

Tween UiTweens::ColorTo(Graphic& graphic, Color end, float duration)
{
    auto h = Weak(graphic);
    // All channels move together here, alpha included, so running this beside Fade on the same
    // graphic makes both write the alpha.
    return Tweens::To<Color>([h] { return h ? h->GetColor() : Color(); },
                             [h](Color c) {
                                 if (h)
                                     h->SetColor(c);
                             },
                             end, duration)
        .SetTarget(&graphic);
}

Tween UiTweens::FillAmount(Image& image, float end, float duration)
{
    auto h = Weak(image);
    return Tweens::To<float>([h] { return h ? h->FillAmount() : 0.0f; },
                             [h](float v) {
                                 if (h)
                                     h->SetFillAmount(v);
                             },
                             end, duration)
        .SetTarget(&image);
}

namespace
{
// The member pointers fix the accessor shape: a const getter returning Vector2 by value and a
// setter taking one by value. An accessor with another signature, such as a const reference
// parameter, will not convert.
Tween RectVector(RectTransform& rect, Vector2 (RectTransform::*get)() const, void (RectTransform::*set)(Vector2),
                 Vector2 end, float duration)
{
    auto h = Weak(rect);
    return Tweens::To<Vector2>([h, get] { return h ? (h.Get()->*get)() : Vector2(); },
                               [h, set](Vector2 v) {
                                   if (h)
                                       (h.Get()->*set)(v);
                               },
                               end, duration)
        .SetTarget(&rect);
}
} // namespace

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 end, float duration)
{
    // Writes x and y on each step, so a simultaneous AnchorPosX or AnchorPosY on this rect would
    // be overwritten or overwrite it.
    return RectVector(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, end, duration);
}

Tween UiTweens::AnchorPosX(RectTransform& rect, float end, float duration)
{
    auto h = Weak(rect);
    return Tweens::To<float>([h] { return h ? h->AnchoredPosition().x : 0.0f; },
                             [h](float x) {
                                 // The y is read afresh at each write, not captured at the start,
                                 // so a change made to it meanwhile survives. From (10, 40), an x
                                 // of 25 writes (25, 40).
                                 if (h)
                                     h->SetAnchoredPosition({x, h->AnchoredPosition().y});
                             },
                             end, duration)
        .SetTarget(&rect);
}

Tween UiTweens::AnchorPosY(RectTransform& rect, float end, float duration)
{
    auto h = Weak(rect);
    return Tweens::To<float>([h] { return h ? h->AnchoredPosition().y : 0.0f; },
                             [h](float y) {
                                 // Mirrors AnchorPosX: x is kept as it is now, which lets the two
                                 // run side by side with different durations.
                                 if (h)
                                     h->SetAnchoredPosition({h->AnchoredPosition().x, y});
                             },
                             end, duration)
        .SetTarget(&rect);
}

Tween UiTweens::SizeDelta(RectTransform& rect, Vector2 end, float duration)
{
    return RectVector(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, end, duration);
}

Tween UiTweens::AnchorMin(RectTransform& rect, Vector2 end, float duration)
{
    return RectVector(rect, &RectTransform::AnchorMin, &RectTransform::SetAnchorMin, end, duration);
}

Tween UiTweens::AnchorMax(RectTransform& rect, Vector2 end, float duration)
{
    return RectVector(rect, &RectTransform::AnchorMax, &RectTransform::SetAnchorMax, end, duration);
}

} // namespace engine::ui
