#pragma once

#include "engine/fx/ParticleSystem.h"

namespace GameObjects
{

// A particle effect of the scene art (stars, sparkles, confetti): the engine's particle system under
// the game's name. Play and Stop reach the effects below the object too unless told otherwise.
class ParticleEffect final : public engine::fx::ParticleSystem
{
};

} // namespace GameObjects
