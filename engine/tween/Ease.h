#pragma once

#include "engine/core/Enum.h"

namespace engine
{

// The easing curves of tweens: each maps the linear progress t in [0, 1] to the eased progress.
// Every curve starts at 0 and ends at 1; Back and Elastic overshoot in between.
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,    // period 0.3
    OutElastic,   // period 0.3
    InOutElastic, // period 0.45
    InBack,       // overshoot 1.70158
    OutBack,
    InOutBack, // overshoot 1.70158 × 1.525
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,      // three smooth half-flashes: 0 -> 1 -> 0 -> 1
    InFlash,    // flashes whose swing grows towards the end
    OutFlash,   // flashes whose swing dies down towards the end
    InOutFlash, // flashes that swing most in the middle
    Custom      // the tween's own function or curve (linear when it has none)
};

VOR_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
               InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
               InOutExpo, InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack,
               InOutBack, InBounce, OutBounce, InOutBounce, Flash, InFlash, OutFlash, InOutFlash, Custom)

// The eased progress of `ease` at t. t is clamped to [0, 1]; the ends map exactly to 0 and 1.
float EaseEvaluate(Ease ease, float t);

} // namespace engine
