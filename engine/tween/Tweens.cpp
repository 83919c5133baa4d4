/*
 * Turns each static Tweens call into work for the single TweenManager, which owns the pool and
 * does the stepping. Creating calls wrap their arguments as getter and setter callbacks, or as a
 * tween without a driver, and hand back the handle. Kill and query calls pass a predicate over
 * TweenState that the manager runs over its tweens, so no state is kept here.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenManager.h"

namespace engine
{

using detail::TweenManager;
using detail::TweenState;

template <TweenValue T>
Tween Tweens::To(std::function<T()> getter, std::function<void(T)> setter, std::type_identity_t<T> end,
                 float duration)
{
    // T{} is the start value only when the getter is empty; otherwise the getter supplies it.
    return TweenManager::Instance().CreateValue<T>(std::move(getter), std::move(setter), T{}, end, duration);
}

// The template body is visible only in this file, so other files link against these
// instantiations. A type added to TweenValue needs its own line here.
template Tween Tweens::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tweens::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tweens::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tweens::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tweens::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue)
{
    return TweenManager::Instance().CreateValue<float>(nullptr, std::move(onValue), from, to, duration);
}

Tween Tweens::Alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                    float duration)
{
    // The colour is read again at every step so that only its alpha is owned by the tween.
    auto readAlpha = [getter] { return getter ? getter().a : 0.0f; };
    // Moves the getter that readAlpha has just copied, so readAlpha must be built first.
    auto writeAlpha = [getter = std::move(getter), setter = std::move(setter)](float a)
    {
        if (!getter || !setter)
            return;
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return To<float>(std::move(readAlpha), std::move(writeAlpha), endAlpha, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback)
{
    // With zero duration, TweenState::Total() is the delay alone: a delay of 2 completes at
    // position 2.
    Tween t = TweenManager::Instance().Create(nullptr, 0.0f);
    t.SetDelay(delay).OnComplete(std::move(callback));
    return t;
}

Sequence Tweens::CreateSequence()
{
    return Sequence(TweenManager::Instance().CreateSequence());
}

int Tweens::Kill(const Lifetime* target, bool complete)
{
    // Untargeted tweens have a null targetKey, so a null target would match them all.
    if (!target)
        return 0;
    return TweenManager::Instance().KillWhere([target](const TweenState& s) { return s.cold->targetKey == target; },
                                              complete);
}

int Tweens::KillById(std::string_view id, bool complete)
{
    return TweenManager::Instance().KillWhere([id](const TweenState& s) { return s.cold->id == id; }, complete);
}

int Tweens::KillAll(bool complete)
{
    return TweenManager::Instance().KillWhere([](const TweenState&) { return true; }, complete);
}

bool Tweens::IsTweening(const Lifetime* target)
{
    if (!target)
        return false;
    // Narrower than Kill's match: paused tweens, and finished ones still held, do not count.
    return TweenManager::Instance().CountWhere(
               [target](const TweenState& s)
               { return s.cold->targetKey == target && !s.TargetDead() && s.playing && !s.complete; }) > 0;
}

int Tweens::ActiveCount()
{
    return TweenManager::Instance().CountWhere([](const TweenState& s) { return !s.TargetDead(); });
}

} // namespace engine
