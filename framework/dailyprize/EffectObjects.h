#pragma once

namespace engine
{
class Transform;
}

namespace qor::ParticleEffects::Effects
{

// Shows an effect object and plays the particle systems under it; null does nothing.
void Show(engine::Transform* effect);
// Stops and clears the particle systems under an effect object and hides it; null does nothing.
void Hide(engine::Transform* effect);

} // namespace qor::ParticleEffects::Effects
