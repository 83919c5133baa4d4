/*
 * Evaluates tween easing out of line by forwarding to detail::EaseCurve.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/EaseCurves.h"

namespace engine
{

float EaseEvaluate(Ease ease, float t)
{
    return detail::EaseCurve(ease, t);
}

} // namespace engine
