/*
 * Computes easing curves in float arithmetic as stateless inline functions. EaseCurve first
 * settles the two ends, then switches on the curve, so the formulas see t strictly between 0 and 1
 * and need not be exact at the ends. Bounce, elastic and flash cases go through the helpers in
 * curves, and many of the in-out forms join two half-size curves at t = 0.5.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::detail
{

namespace curves
{

constexpr float kBackOvershoot = 1.70158f;
constexpr float kHalfPi = Mathf::Pi * 0.5f;
constexpr float kTwoPi = Mathf::Pi * 2.0f;

// Four parabolas of the same steepness n, each shifted to its own low point. Because n = d * d,
// they meet at 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and the second starts at
// 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1. Changing n, d or an offset alone breaks these joins.
inline float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The quarter-period shift s puts the sine at -1 when t reaches 1, so the negated product ends at
// 1. The power grows from 2^-10 to 1, which keeps the early swings small.
inline float InElastic(float t, float period)
{
    const float s = period / 4.0f;
    t -= 1.0f;
    return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period));
}

// The same shift makes the sine -1 at t = 0, which cancels the added 1 and starts the curve at 0;
// the falling power then settles it on 1.
inline float OutElastic(float t, float period)
{
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

// Three smooth half-flashes (odd, so the curve ends at 1).
inline float FlashWave(float t)
{
    return (1.0f - std::cos(3.0f * Mathf::Pi * t)) * 0.5f;
}

} // namespace curves

// The eased progress of `ease` at t (EaseEvaluate), inline for the tween step.
[[gnu::always_inline]] inline float EaseCurve(Ease ease, float t)
{
    using namespace curves;
    // The ends are exact for every curve, so a finished tween lands on its end value to the bit.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;

    // A NaN has already returned 0, since it fails the t > 0 test.
    switch (ease)
    {
    case Ease::Linear:
    case Ease::Custom:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Mathf::Pi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        if (t < 0.5f)
            return 2.0f * t * t;
        // Remaps the second half to 0..1: t = 0.75 becomes 0.5 and yields -0.5 * (0.5 * -1.5 - 1)
        // = 0.875.
        t = t * 2.0f - 1.0f;
        return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1.0f;
        return t * t * t + 1.0f;
    case Ease::InOutCubic:
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * t * t * t;
        t -= 2.0f;
        return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        // Even powers lose the sign of t - 1, so the quartic is negated here, unlike the cubic and
        // quintic.
        t -= 1.0f;
        return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * t * t * t * t;
        t -= 2.0f;
        return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1.0f;
        return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * t * t * t * t * t;
        t -= 2.0f;
        return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f)
            return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
        return 0.5f * (2.0f - std::pow(2.0f, -20.0f * t + 10.0f));
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        t -= 1.0f;
        return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
        t *= 2.0f;
        if (t < 1.0f)
            return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
        t -= 2.0f;
        return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic:
        return InElastic(t, 0.3f);
    case Ease::OutElastic:
        return OutElastic(t, 0.3f);
    case Ease::InOutElastic:
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * InElastic(t, 0.45f);
        return 0.5f * (OutElastic(t - 1.0f, 0.45f) - 1.0f) + 1.0f;
    case Ease::InBack:
    {
        const float s = kBackOvershoot;
        return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::OutBack:
    {
        const float s = kBackOvershoot;
        t -= 1.0f;
        return t * t * ((s + 1.0f) * t + s) + 1.0f;
    }
    case Ease::InOutBack:
    {
        const float s = kBackOvershoot * 1.525f;
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * (t * t * ((s + 1.0f) * t - s));
        t -= 2.0f;
        return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f)
            return (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f;
        return OutBounce(2.0f * t - 1.0f) * 0.5f + 0.5f;
    case Ease::Flash:
        return FlashWave(t);
    case Ease::InFlash:
        // Blends from the straight line towards the wave with weight t: at t = 2/3 the wave is 0,
        // giving 2/3 - 4/9 = 2/9.
        return t + t * (FlashWave(t) - t);
    case Ease::OutFlash:
        return t + (1.0f - t) * (FlashWave(t) - t);
    case Ease::InOutFlash:
        return t + std::sin(Mathf::Pi * t) * (FlashWave(t) - t);
    }
    return t;
}

} // namespace engine::detail
