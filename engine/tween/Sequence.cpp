/*
 * Builds a sequence by turning chained calls into entry times on a timeline held by TweenManager.
 * The Sequence is a handle that these methods look up through Live, so calls on a dead one add
 * nothing and still return *this for chaining. Call order matters: appends read the duration, and
 * joins the last start, left by earlier calls.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

namespace engine
{

using detail::TweenManager;

// Stays a default handle unless the tween is alive and is a sequence.
Sequence::Sequence(const Tween& tween)
{
    if (auto* s = TweenManager::Instance().Live(tween); s && s->isSequence)
        static_cast<Tween&>(*this) = tween;
}

namespace
{
// Adds `tween` at `at` (or prepends it); refuses dead handles on either side.
void Add(const Sequence& sequence, const Tween& tween, double at, bool prepend, bool join)
{
    auto& manager = TweenManager::Instance();
    auto* s = manager.Live(sequence);
    if (!s || !manager.Live(tween))
        return;
    // The join time can be read only once the sequence has proved alive, so it replaces the passed
    // `at` here.
    if (join)
        at = s->cold->lastStart;
    manager.AddToSequence(sequence.SlotIndex(), tween.SlotIndex(), at, prepend);
}
} // namespace

Sequence& Sequence::Append(const Tween& tween)
{
    if (auto* s = TweenManager::Instance().Live(*this))
        Add(*this, tween, s->duration, false, false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween)
{
    Add(*this, tween, 0, false, true);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween)
{
    Add(*this, tween, atTime, false, false);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween)
{
    Add(*this, tween, 0, true, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    auto* s = TweenManager::Instance().Live(*this);
    // Only the duration grows and no entry is added: after 2 s of content, AppendInterval(0.5)
    // makes the next Append start at 2.5, while lastStart, which Join uses, stays as it was.
    if (s && !s->started && seconds > 0)
        s->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (TweenManager::Instance().Live(*this))
        TweenManager::Instance().ShiftSequence(SlotIndex(), seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (auto* s = TweenManager::Instance().Live(*this))
        TweenManager::Instance().AddCallback(SlotIndex(), s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback)
{
    if (TweenManager::Instance().Live(*this))
        TweenManager::Instance().AddCallback(SlotIndex(), atTime, std::move(callback));
    return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> callback)
{
    if (auto* s = TweenManager::Instance().Live(*this))
        TweenManager::Instance().AddCallback(SlotIndex(), s->cold->lastStart, std::move(callback));
    return *this;
}

} // namespace engine
