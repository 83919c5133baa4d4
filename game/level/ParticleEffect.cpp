/*
 * Keeps particle effects switched on or off as flags, for one component or for those
 * GetComponentsInChildren finds, and counts each Play but no Stop.
 */
#include "game/level/ParticleEffect.h"

#include "engine/core/Object.h"

namespace GameObjects
{

void ParticleEffect::Play(bool withChildren)
{
    if (withChildren)
    {
        for (auto* effect : GetObject().GetComponentsInChildren<ParticleEffect>(true))
        {
            effect->_playing = true;
            ++effect->_playCount;
        }
        return;
    }
    _playing = true;
    // Goes up even when the effect was already playing.
    ++_playCount;
}

void ParticleEffect::Stop(bool withChildren)
{
    if (withChildren)
    {
        for (auto* effect : GetObject().GetComponentsInChildren<ParticleEffect>(true))
            effect->_playing = false;
        return;
    }
    _playing = false;
}

} // namespace GameObjects
