#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::fx
{
class ParticleSystem;
}

namespace qor::ParticleEffects::DailyPrize
{

// Pulse rings around the daily prize, at a rate and for a time given per call; raises
// DailyPrizePulseAnimationComplete when they stop.
class DailyPrizePulseController final : public engine::Component
{
public:
    engine::Handle<engine::fx::ParticleSystem> pulseRings;

    // Shows the rings at `intensity` particles per second for `duration` seconds. A new call cuts
    // a running pulse short (without its completion).
    void PlayAnimation(float intensity, float duration);

protected:
    void Start() override;
};

} // namespace qor::ParticleEffects::DailyPrize
