/*
 * Turns calls on a tween handle into reads and edits of the state behind it. Each call looks the
 * handle up again through Live, which gives null for a handle that no longer matches a living
 * tween, so setters then change nothing and queries give a neutral answer. Plain options are
 * written straight into the state, while Restart, Complete, Kill and Goto go through the manager
 * because they move time or end the tween. Delay, relative mode and loops are fixed once the tween
 * has started.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Curve.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <limits>

namespace engine
{

using detail::TweenManager;
using detail::TweenState;

namespace
{
TweenManager& Manager()
{
    return TweenManager::Instance();
}
} // namespace

Tween& Tween::SetDelay(float seconds)
{
    // A negative or NaN delay becomes 0. After the start it is left alone, because position counts
    // the delay and a change would shift the elapsed time.
    if (auto* s = Manager().Live(*this); s && !s->started)
        s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease)
{
    if (auto* s = Manager().Live(*this))
    {
        s->ease = ease;
        s->cold->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> ease)
{
    if (auto* s = Manager().Live(*this))
    {
        s->ease = Ease::Custom;
        s->cold->customEase = std::move(ease);
    }
    return *this;
}

Tween& Tween::SetEase(const Curve& curve)
{
    // The lambda holds its own copy of the curve, so the caller's may change or go away.
    return SetEase(std::function<float(float)>([curve](float t) { return curve.Evaluate(t); }));
}

Tween& Tween::SetRelative(bool relative)
{
    if (auto* s = Manager().Live(*this); s && !s->started)
        s->relative = relative;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (auto* s = Manager().Live(*this); s && !s->started)
    {
        // Stores 0 as 1 and any negative count as -1, so -5 becomes -1.
        s->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTarget(const Lifetime* target)
{
    if (auto* s = Manager().Live(*this))
    {
        s->cold->targetKey = target;
        s->cold->targetLife = target ? target->LifeTokenPtr() : nullptr;
        // A raw pointer to what targetLife holds, so the two must change together.
        s->life = s->cold->targetLife.get();
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime)
{
    if (auto* s = Manager().Live(*this))
        s->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetId(std::string id)
{
    if (auto* s = Manager().Live(*this))
        s->cold->id = std::move(id);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (auto* s = Manager().Live(*this))
        s->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    if (auto* s = Manager().Live(*this))
        s->cold->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (auto* s = Manager().Live(*this))
    {
        // Only ever raised here; FinishStep tests the function too, so clearing the callback is
        // still respected.
        s->mayUpdate = s->mayUpdate || static_cast<bool>(callback);
        s->cold->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (auto* s = Manager().Live(*this))
        s->cold->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback)
{
    if (auto* s = Manager().Live(*this))
        s->cold->onKill = std::move(callback);
    return *this;
}

void Tween::Pause()
{
    if (auto* s = Manager().Live(*this))
        s->playing = false;
}

void Tween::Play()
{
    if (auto* s = Manager().Live(*this))
        s->playing = true;
}

void Tween::Restart()
{
    if (Manager().Live(*this))
        Manager().Restart(_index);
}

void Tween::Complete(bool withCallbacks)
{
    if (Manager().Live(*this))
        Manager().Complete(_index, withCallbacks);
}

void Tween::Kill(bool complete)
{
    if (Manager().Live(*this))
        Manager().Kill(_index, complete);
}

void Tween::Goto(float time, bool andPlay)
{
    auto* s = Manager().Live(*this);
    if (!s || s->parent != detail::kNoSlot)
        return;
    // Position counts from the start of the delay: with a delay of 0.5, time 1 goes to 1.5, and a
    // negative time goes to 0.5.
    Manager().Goto(_index, static_cast<double>(s->delay) + (time > 0 ? time : 0), false);
    s->playing = andPlay;
}

bool Tween::IsActive() const
{
    return Manager().Live(*this) != nullptr;
}

bool Tween::IsPlaying() const
{
    const auto* s = Manager().Live(*this);
    // A tween kept alive after its end still has playing set, so complete is tested too.
    return s && s->playing && !s->complete;
}

bool Tween::IsComplete() const
{
    const auto* s = Manager().Live(*this);
    return s && s->complete;
}

bool Tween::IsSequence() const
{
    const auto* s = Manager().Live(*this);
    return s && s->isSequence;
}

float Tween::Duration(bool includeLoops) const
{
    const auto* s = Manager().Live(*this);
    if (!s)
        return 0;
    if (!includeLoops)
        return s->duration;
    if (s->Endless())
        return std::numeric_limits<float>::infinity();
    return s->duration * static_cast<float>(s->loops < 1 ? 1 : s->loops);
}

float Tween::Elapsed(bool includeLoops) const
{
    const auto* s = Manager().Live(*this);
    if (!s)
        return 0;
    const double played = std::max(0.0, s->position - s->delay);
    if (includeLoops || s->duration <= 0)
        return static_cast<float>(played);
    // At the end of 3 loops of 2 s, fmod(6, 2) would give 0 instead of the full 2.
    if (s->complete)
        return s->duration;
    return static_cast<float>(std::fmod(played, static_cast<double>(s->duration)));
}

float Tween::Delay() const
{
    const auto* s = Manager().Live(*this);
    return s ? s->delay : 0;
}

int Tween::Loops() const
{
    const auto* s = Manager().Live(*this);
    return s ? s->loops : 0;
}

int Tween::CompletedLoops() const
{
    const auto* s = Manager().Live(*this);
    if (!s || s->duration <= 0)
        return s && s->complete ? 1 : 0;
    if (s->complete)
        return s->loops < 1 ? 1 : s->loops;
    const double played = std::max(0.0, s->position - s->delay);
    // With a delay of 1, a duration of 2 and position 6 this is floor(2.5) = 2. The cap keeps the
    // cast within int.
    return static_cast<int>(std::min(std::floor(played / s->duration), 2e9));
}

const std::string& Tween::Id() const
{
    // Static, because a reference is returned and must outlive the call.
    static const std::string none;
    const auto* s = Manager().Live(*this);
    return s ? s->cold->id : none;
}

} // namespace engine
