#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine::fx
{

// A particle system as a scene's effects use it, modelled without drawing: it emits particles at a
// rate per second and in bursts while it plays, each particle lives for the start lifetime with the
// start colour and size it was born with, and the live count rises and falls with the clock (stepped
// in Update, scaled time unless asked otherwise). At most maxParticles live at once.
//
// A cycle lasts `duration` seconds: a looping system starts the next one, any other stops emitting at
// its end and stops playing once its last particle has died. Play, Stop and Clear reach the particle
// systems of the whole subtree unless told otherwise.
class ParticleSystem : public Component
{
public:
    struct Burst
    {
        float time = 0; // seconds into each cycle
        int count = 0;
    };
    enum class StopBehavior
    {
        StopEmitting,        // the live particles run out their lives
        StopEmittingAndClear // they go at once
    };
    struct Particle
    {
        float age = 0;
        float lifetime = 1;
        Color color;
        float size = 1;
    };

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);

    // Playing: from Play until Stop, or until a non-looping system's cycle is over and its last
    // particle has died. Emitting: playing and within a cycle that still emits.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing && _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // How often Play reached this system.
    int PlayCount() const { return _playCount; }
    // Seconds into the current cycle.
    float Time() const { return _cycleTime; }

    // Settings (the main, emission and burst modules). Negative and non-finite values are refused.
    float duration = 5;
    bool looping = true;
    float startLifetime = 1;
    Color startColor = Color::White();
    float startSize = 1;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    bool useUnscaledTime = false;

    // Advances by `dt` seconds (Update calls it with the frame's time).
    void Step(float dt);

protected:
    void Update() override;

private:
    template <class F>
    void ForSubtree(bool withChildren, F&& f);
    void Emit(int count);

    std::vector<Particle> _particles;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0;
    float _emitCarry = 0; // the fraction of a particle owed to the rate
    int _playCount = 0;
};

} // namespace engine::fx
