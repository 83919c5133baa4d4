/*
 * Advances a particle simulation by time steps and lets callers start, stop and clear it, alone or
 * across an object's subtree. Update picks the scaled or unscaled frame time and passes it to
 * Step, which ages and removes particles before it emits new ones. Both the rate and the bursts
 * create particles through Emit, which applies the cap. The playing and emitting flags are
 * separate, so that a system can finish emitting and still count as playing while its last
 * particles live.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine::fx
{
namespace
{

float Sane(float value, float fallback) { return std::isfinite(value) && value >= 0 ? value : fallback; }

} // namespace

template <class F>
void ParticleSystem::ForSubtree(bool withChildren, F&& f)
{
    if (!withChildren)
    {
        f(*this);
        return;
    }
    for (ParticleSystem* system : GetObject().GetComponentsInChildren<ParticleSystem>(true))
        f(*system);
}

void ParticleSystem::Play(bool withChildren)
{
    ForSubtree(withChildren, [](ParticleSystem& s) {
        ++s._playCount;
        // A non-looping system past its cycle but with live particles is still playing and no
        // longer emitting, so it restarts here and keeps those particles.
        if (s._playing && s._emitting)
            return; // already playing: it goes on
        s._playing = true;
        s._emitting = true;
        s._cycleTime = 0;
        s._emitCarry = 0;
        // Bursts at the very start of the cycle come out at once.
        for (const Burst& burst : s.bursts)
            if (burst.time <= 0)
                s.Emit(burst.count);
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior)
{
    ForSubtree(withChildren, [behavior](ParticleSystem& s) {
        // Step goes on ageing particles when the system is not playing, so those left alive here
        // still die on time.
        s._playing = false;
        s._emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear)
            s._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForSubtree(withChildren, [](ParticleSystem& s) { s._particles.clear(); });
}

void ParticleSystem::Emit(int count)
{
    const int room = std::max(0, maxParticles) - ParticleCount();
    const int n = std::clamp(count, 0, room);
    // Settings are read at birth, so later changes to them leave living particles alone.
    const float lifetime = Sane(startLifetime, 1);
    const float size = Sane(startSize, 1);
    for (int i = 0; i < n; ++i)
        _particles.push_back({0, lifetime, startColor, size});
}

void ParticleSystem::Update()
{
    const auto& runtime = Runtime::Current();
    Step(useUnscaledTime ? runtime.UnscaledDeltaTime() : runtime.DeltaTime());
}

void ParticleSystem::Step(float dt)
{
    if (!std::isfinite(dt) || dt <= 0)
        return;
    // Age first: a particle born in this step has lived no time yet.
    for (Particle& p : _particles)
        p.age += dt;
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_playing && _emitting)
    {
        const float length = Sane(duration, 0);
        float left = dt;
        // Each round runs to the end of the step or of the cycle; a zero-length cycle emits nothing.
        while (left > 0 && length > 0)
        {
            // The step is cut at the cycle's end: with a length of 5, a cycle time of 4.75 and dt
            // of 0.5, one round covers 0.25 and the next starts a new cycle with the other 0.25.
            const float step = std::min(left, length - _cycleTime);
            const float from = _cycleTime;
            _cycleTime += step;
            left -= step;
            // Whole particles are emitted and the fraction is carried over: at rate 10 a step of
            // 0.25 owes 2.5, so two come out now and three after the next such step.
            _emitCarry += Sane(rateOverTime, 0) * step;
            const int due = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(due);
            Emit(due);
            for (const Burst& burst : bursts)
                if (burst.time > from && burst.time <= _cycleTime)
                    Emit(burst.count);
            if (_cycleTime < length)
                break;
            if (!looping)
            {
                _emitting = false;
                break;
            }
            // The carried fraction is kept across the restart, so the rate stays even over cycle
            // borders.
            _cycleTime = 0;
            for (const Burst& burst : bursts)
                if (burst.time <= 0)
                    Emit(burst.count);
        }
        if (length <= 0)
            _emitting = looping;
    }
    // This comes after emission, so particles born in this very step keep the system playing.
    if (_playing && !_emitting && _particles.empty())
        _playing = false;
}

} // namespace engine::fx
