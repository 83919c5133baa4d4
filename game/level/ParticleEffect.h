#pragma once

#include "engine/core/Component.h"

namespace GameObjects
{

// Stand-in for a particle effect of the scene art (stars, sparkles): only whether it plays is
// modelled, which is all the game's timelines decide. Play and Stop reach the effects below the
// object too unless told otherwise.
class ParticleEffect final : public engine::Component
{
public:
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return _playing; }
    int PlayCount() const { return _playCount; }

private:
    bool _playing = false;
    int _playCount = 0;
};

} // namespace GameObjects
