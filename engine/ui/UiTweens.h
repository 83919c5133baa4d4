#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui
{

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tween shortcuts for user-interface properties. Each tween targets the component it animates, so it
// dies silently with it (and Tweens::Kill(component) stops it).
struct UiTweens
{
    static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
    static Tween Fade(Graphic& graphic, float endAlpha, float duration);
    static Tween ColorTo(Graphic& graphic, Color end, float duration);
    static Tween FillAmount(Image& image, float end, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform& rect, float end, float duration);
    static Tween AnchorPosY(RectTransform& rect, float end, float duration);
    static Tween SizeDelta(RectTransform& rect, Vector2 end, float duration);
    static Tween AnchorMin(RectTransform& rect, Vector2 end, float duration);
    static Tween AnchorMax(RectTransform& rect, Vector2 end, float duration);
};

} // namespace engine::ui
