/*
 * Shows pulse rings for a set time and raises DailyPrizePulseAnimationComplete when they are
 * hidden again. The timing runs in a tween sequence with the controller as its target, which is
 * how the next PlayAnimation finds and kills it.
 */
#include "framework/dailyprize/DailyPrizePulseController.h"

#include "framework/core/Qor.h"
#include "framework/dailyprize/EffectObjects.h"

#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace qor::ParticleEffects::DailyPrize
{

void DailyPrizePulseController::Start()
{
    if (engine::fx::ParticleSystem* rings = pulseRings.Get())
        rings->GetObject().SetActive(false);
}

void DailyPrizePulseController::PlayAnimation(float intensity, float duration)
{
    engine::fx::ParticleSystem* rings = pulseRings.Get();
    if (!rings)
        return;
    engine::Tweens::Kill(this);
    // A NaN, infinite or negative intensity leaves the previous rate in place.
    if (std::isfinite(intensity) && intensity >= 0)
        rings->rateOverTime = intensity;
    if (!std::isfinite(duration) || duration < 0)
        duration = 0;
    Effects::Show(&rings->GetTransform());
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.AppendInterval(duration);
    sequence.AppendCallback([this] {
        // The handle is read again because the rings may have gone during the interval.
        if (engine::fx::ParticleSystem* ring = pulseRings.Get())
            Effects::Hide(&ring->GetTransform());
        Qor::DailyPrizePulseAnimationComplete.Invoke();
    });
    sequence.SetTarget(this);
}

} // namespace qor::ParticleEffects::DailyPrize
