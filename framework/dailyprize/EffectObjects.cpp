/*
 * Switches an effect object on or off together with the particle systems beneath it. Show
 * activates the object before starting them, while Hide clears them before deactivating it, so no
 * old particles remain for the next Show.
 */
#include "framework/dailyprize/EffectObjects.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

namespace qor::ParticleEffects::Effects
{

void Show(engine::Transform* effect)
{
    if (!effect)
        return;
    effect->GetObject().SetActive(true);
    for (engine::fx::ParticleSystem* system : effect->GetObject().GetComponentsInChildren<engine::fx::ParticleSystem>(true))
        system->Play(false);
}

void Hide(engine::Transform* effect)
{
    if (!effect)
        return;
    for (engine::fx::ParticleSystem* system : effect->GetObject().GetComponentsInChildren<engine::fx::ParticleSystem>(true))
        system->Stop(false, engine::fx::ParticleSystem::StopBehavior::StopEmittingAndClear);
    effect->GetObject().SetActive(false);
}

} // namespace qor::ParticleEffects::Effects
