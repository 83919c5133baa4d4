#pragma once

#include "engine/tween/Tween.h"

#include <functional>

namespace engine
{

// A timeline of tweens, intervals and callbacks, played as one tween (create one with
// Tweens::CreateSequence). Build it in the frame it is created: it starts in the next frame, and
// nothing can be added once it has started. Tweens placed into it are driven by the sequence (not
// by the manager) and belong to it: they die with it.
//
// Times are seconds from the sequence's start (after its own delay). A frame that jumps past
// several entries still gives every tween its end value and runs every callback exactly once, in
// time order. Yoyo loops play the tweens backwards without re-running callbacks.
class Sequence : public Tween
{
public:
    Sequence() = default;
    explicit Sequence(const Tween& tween);

    // At the current end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended, joined or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    // At 0, pushing everything else later by the tween's length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);
    Sequence& JoinCallback(std::function<void()> callback);

    // Chaining forms of the tween options.
    Sequence& SetDelay(float seconds)
    {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetTarget(const Lifetime* target)
    {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetUpdate(bool unscaledTime)
    {
        Tween::SetUpdate(unscaledTime);
        return *this;
    }
    Sequence& SetId(std::string id)
    {
        Tween::SetId(std::move(id));
        return *this;
    }
    Sequence& SetAutoKill(bool autoKill)
    {
        Tween::SetAutoKill(autoKill);
        return *this;
    }
    Sequence& OnStart(std::function<void()> callback)
    {
        Tween::OnStart(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> callback)
    {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback)
    {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnKill(std::function<void()> callback)
    {
        Tween::OnKill(std::move(callback));
        return *this;
    }
};

} // namespace engine
