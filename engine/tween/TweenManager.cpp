/*
 * Steps tweens and sequences once a frame and keeps their states in a pool of reusable slots.
 * Update walks the active list and moves each playing top-level tween, either through PlayOn for
 * an ordinary step or through Goto, which leads to GotoTweener or GotoSequence. A sequence drives
 * its children by calling Goto on them, and both kinds end a step in FinishStep. Callbacks may
 * kill tweens in the middle of a step, so death only marks a slot, and FreeDead empties the marked
 * slots once the outermost Update is done.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/EaseCurves.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail
{

namespace
{

// Times closer than this count as equal: frame deltas are floats summed in doubles, so 0.1 s
// stepped three times lands a few nanoseconds off an entry placed at 0.3 s.
constexpr double kTimeEpsilon = 1e-5;

// How many tweens ahead of the one it steps the frame's walk asks for memory.
constexpr size_t kPrefetchAhead = 8;

// Runs a tween's callback from a local: a callback may replace itself (OnUpdate setting a new
// OnUpdate), which must not destroy the function object that is running. Swapping never allocates.
void Run(TweenState& s, std::function<void()> TweenCold::*callback)
{
    const std::uint32_t generation = s.cold->generation;
    std::function<void()> running;
    running.swap(s.cold.get()->*callback);
    running();
    // Put it back unless it was replaced, or the slot was freed meanwhile (a reset from a callback).
    if (s.cold->generation == generation && !(s.cold.get()->*callback))
        (s.cold.get()->*callback).swap(running);
}

[[gnu::always_inline]] inline float Eased(const TweenState& s, float t)
{
    if (s.ease == Ease::Custom && s.cold->customEase)
        return s.cold->customEase(t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    return EaseCurve(s.ease, t);
}

// Reads the start components of a value from its getter.
struct ReadGetter
{
    float* out;
    // Without a getter nothing is written, so the start value given at creation stays in place.
    void operator()(std::monostate) const {}
    template <class T> void operator()(const std::function<T()>& getter) const
    {
        if (getter)
            ValueTraits<T>::Split(getter(), out);
    }
};

// What a freed slot held, destroyed once the slot is back in a consistent state.
struct DetachedOutput
{
    TweenOutput::Kind kind;
    TweenOutput output;
    ~DetachedOutput() { output.Reset(kind); }
};

} // namespace

TweenManager& TweenManager::Instance()
{
    // Never destroyed: the frame and reset hooks it registers live in statics of the runtime, and
    // nothing may run tween callbacks while the process exits.
    static TweenManager* instance = []
    {
        auto* manager = new TweenManager();
        Runtime::AddServiceHook(Runtime::Phase::Animation,
                                [manager](float dt, float unscaledDt) { manager->Update(dt, unscaledDt); });
        Runtime::AddResetHook([manager] { manager->Clear(); });
        return manager;
    }();
    return *instance;
}

// ---- pool ----------------------------------------------------------------------------------------

std::uint32_t TweenManager::Allocate()
{
    std::uint32_t index;
    if (!_free.empty())
    {
        index = _free.back();
        _free.pop_back();
    }
    else
    {
        // The pool grows by whole chunks when no freed slot is left. Existing chunks never move,
        // so a TweenState reference held across a callback survives the creation of new tweens.
        if (_slotCount % kChunkSize == 0)
        {
            _chunks.push_back(std::make_unique<TweenState[]>(kChunkSize));
            for (std::uint32_t k = 0; k < kChunkSize; ++k)
                _chunks.back()[k].cold = std::make_unique<TweenCold>();
        }
        index = _slotCount++;
    }
    TweenState& s = Slot(index);
    s.cold->used = true;
    s.alive = true;
    s.ease = Tweens::DefaultEase;
    // Made in frame 10, a tween gets 11 here, and Update skips it while firstFrame is above the
    // current frame.
    s.firstFrame = Runtime::Current().FrameCount() + 1;
    _active.push_back(index);
    return index;
}

void TweenManager::Free(std::uint32_t index)
{
    TweenState& s = Slot(index);
    // A new generation makes old handles to this slot fail in Live: after slot 5 goes from 3 to 4,
    // handle (5, 3) is dead. 0 marks the null handle, so a wrap skips to 1.
    std::uint32_t generation = s.cold->generation + 1;
    if (generation == 0)
        generation = 1;
    // Move the contents out first: destroying captured objects may reach back into the manager. The
    // slot keeps its cold part, emptied.
    TweenCold oldCold = std::move(*s.cold);
    *s.cold = TweenCold{};
    s.cold->generation = generation;
    // Reads the kind before the fields are reset below; the contents are destroyed when this
    // function returns, after the slot is back in _free.
    DetachedOutput oldOutput{s.kind, {}};
    oldOutput.output.TakeFrom(s.kind, s.output);
    static_cast<TweenFields&>(s) = TweenFields{};
    _free.push_back(index);
}

void TweenManager::MarkDead(std::uint32_t index)
{
    // Children die with their sequence, but only Kill runs onKill, so theirs stays silent. The
    // alive test keeps a slot from being queued twice.
    TweenState& s = Slot(index);
    if (!s.alive)
        return;
    s.alive = false;
    s.playing = false;
    _dead.push_back(index);
    _activeChanged = true;
    for (const SequenceEntry& e : s.cold->entries)
        if (e.tween != kNoSlot)
            MarkDead(e.tween);
}

void TweenManager::FreeDead()
{
    // Freeing may destroy captured objects whose destructors kill more tweens: loop until settled.
    while (!_dead.empty())
    {
        // Works on a swapped-out list, so that kills made by destructors land in _dead and get the
        // next round.
        _freeing.swap(_dead);
        for (size_t i = 0; i < _freeing.size(); ++i)
            if (Slot(_freeing[i]).cold->used)
                Free(_freeing[i]);
        _freeing.clear();
    }
}

Tween TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration)
{
    const std::uint32_t index = Allocate();
    TweenState& s = Slot(index);
    if (driver)
    {
        s.output.SetDriver(driver.release());
        s.kind = TweenOutput::Kind::Driver;
    }
    s.duration = duration > 0 ? duration : 0;
    return Tween::FromSlot(index, s.cold->generation);
}

template <class T>
Tween TweenManager::CreateValue(std::function<T()> getter, std::function<void(T)> setter, T from, T end,
                                float duration)
{
    const std::uint32_t index = Allocate();
    TweenState& s = Slot(index);
    ValueSource& source = s.cold->source;
    // An empty getter is not stored, so the source keeps no getter and Capture uses from.
    if (getter)
        source.getter = std::move(getter);
    ValueTraits<T>::Split(from, source.from);
    // Kept as given: whether it is an end value or an offset is settled in Capture, since
    // SetRelative comes later.
    ValueTraits<T>::Split(end, source.input);
    s.output.SetSetter<T>(std::move(setter));
    s.kind = TweenOutput::KindOf<T>();
    s.duration = duration > 0 ? duration : 0;
    return Tween::FromSlot(index, s.cold->generation);
}

// The template body lives here, so a further value type needs its own instantiation line to link.
template Tween TweenManager::CreateValue<float>(std::function<float()>, std::function<void(float)>, float, float,
                                                float);
template Tween TweenManager::CreateValue<int>(std::function<int()>, std::function<void(int)>, int, int, float);
template Tween TweenManager::CreateValue<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                                  Vector2, float);
template Tween TweenManager::CreateValue<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                                  Vector3, float);
template Tween TweenManager::CreateValue<Color>(std::function<Color()>, std::function<void(Color)>, Color, Color,
                                                float);

Tween TweenManager::CreateSequence()
{
    const std::uint32_t index = Allocate();
    TweenState& s = Slot(index);
    s.isSequence = true;
    return Tween::FromSlot(index, s.cold->generation);
}

TweenState* TweenManager::Live(const Tween& handle)
{
    const std::uint32_t index = handle.SlotIndex();
    if (handle.SlotGeneration() == 0 || index >= _slotCount)
        return nullptr;
    TweenState& s = Slot(index);
    // alive turns away a killed tween whose slot still waits to be freed; the generation turns
    // away a slot that was reused.
    return (s.alive && s.cold->generation == handle.SlotGeneration()) ? &s : nullptr;
}

void TweenManager::Clear()
{
    // Tweens end here without onKill, as Free runs no callbacks.
    _active.clear();
    _dead.clear();
    for (std::uint32_t i = 0; i < _slotCount; ++i)
        if (Slot(i).cold->used)
            Free(i);
    // Destructors run by Free may have killed tweens further on and queued them here, though the
    // loop has freed those too.
    _dead.clear();
}

// ---- frame step ----------------------------------------------------------------------------------

inline void TweenManager::FinishStep(TweenState& s, bool atEnd, bool callbacks)
{
    if (callbacks && s.mayUpdate && s.cold->onUpdate)
    {
        Run(s, &TweenCold::onUpdate);
        // OnUpdate may have killed the tween, which then must not report completion.
        if (!s.alive)
            return;
    }
    if (!atEnd)
    {
        s.complete = false;
        return;
    }
    if (!s.complete)
    {
        // Set before the callback, so IsComplete already answers true inside it.
        s.complete = true;
        if (callbacks && s.cold->onComplete)
            Run(s, &TweenCold::onComplete);
    }
}

[[gnu::always_inline]] inline bool TweenManager::PlayOn(TweenState& s, double position)
{
    // The same move as GotoTweener's for a tween that has started and neither ends nor goes back
    // into its delay; Update has just seen its target alive.
    if (s.isSequence || s.busy || !s.started || !(s.duration > 0))
        return false;
    // Positions that GotoTweener snaps or treats specially are left to it: with a total of 2,
    // 1.999995 counts as the end.
    if (position < 0 || position >= s.Total() - kTimeEpsilon || position + kTimeEpsilon < s.delay)
        return false;
    const double q = std::max(0.0, position - s.delay) / s.duration;
    // q is never negative here: below a billion loops, truncating is flooring (and cheaper).
    if (!(q < 1e9))
        return false;
    // With a delay of 1, a duration of 2 and position 3.5, q is 1.25: loop 1, t 0.25, which Yoyo
    // turns into 0.75.
    const long long loop = static_cast<long long>(q);
    float t = static_cast<float>(q - static_cast<double>(loop));
    // While set, Goto refuses this tween, so a setter or callback cannot move it in the middle of
    // its step.
    s.busy = true;
    s.position = position;
    if (s.loopType == Tween::LoopType::Yoyo && (loop & 1))
        t = 1.0f - t;
    const int increments = s.loopType == Tween::LoopType::Incremental ? static_cast<int>(loop) : 0;
    if (s.kind != TweenOutput::Kind::None)
        s.output.Apply(s.kind, Eased(s, t), increments);
    FinishStep(s, false, true);
    s.busy = false;
    return true;
}

void TweenManager::Update(float dt, float unscaledDt)
{
    const long long frame = Runtime::Current().FrameCount();
    // Counts nested steps, so that an Update reached from a callback does not free slots the outer
    // one still uses.
    ++_depth;
    // Index loop: tweens created by callbacks append to _active (and wait for the next frame).
    for (size_t i = 0; i < _active.size(); ++i)
    {
        // Slots come from chunks spread over the heap: ask for the states a few steps ahead, so that
        // the walk does not wait on memory at every tween (the pair of lines of a state comes in one
        // request).
        if (i + kPrefetchAhead < _active.size())
            __builtin_prefetch(&Slot(_active[i + kPrefetchAhead]));
        const std::uint32_t index = _active[i];
        TweenState& s = Slot(index);
        if (!s.alive || s.parent != kNoSlot || s.firstFrame > frame)
            continue;
        if (s.TargetDead())
        {
            MarkDead(index); // silently: its owner is gone
            continue;
        }
        if (!s.playing)
            continue;
        if (!s.complete)
        {
            const double position = s.position + (s.unscaled ? unscaledDt : dt);
            if (!PlayOn(s, position))
                Goto(index, position, true);
        }
        // Tested again because the step's callbacks may have killed the tween. One kept alive
        // stays in the list and is not stepped while complete.
        if (s.alive && s.complete && s.autoKill)
            Kill(index, false);
    }
    --_depth;
    if (_depth > 0)
        return;
    // Only deaths and moves into sequences take tweens off the list: most frames have none.
    if (!_activeChanged)
        return;
    _activeChanged = false;
    // Swept before FreeDead, because a freed slot can be handed out again and would then stand in
    // the list twice.
    std::erase_if(_active,
                  [this](std::uint32_t index)
                  {
                      const TweenState& s = Slot(index);
                      return !s.alive || s.parent != kNoSlot;
                  });
    FreeDead();
}

void TweenManager::Goto(std::uint32_t index, double position, bool callbacks)
{
    TweenState& s = Slot(index);
    if (!s.alive || s.busy)
        return;
    s.busy = true;
    ++_depth;
    if (s.isSequence)
        GotoSequence(s, position, callbacks);
    else
        GotoTweener(s, position, callbacks);
    --_depth;
    s.busy = false;
}

void TweenManager::Capture(TweenState& s)
{
    if (s.kind == TweenOutput::Kind::Driver)
    {
        s.output.Driver()->Capture(s.relative);
        return;
    }
    ValueSource& source = s.cold->source;
    // A getter overwrites the from value, so the tween starts from what the getter returns now,
    // not at creation.
    std::visit(ReadGetter{source.from}, source.getter);
    for (int i = 0, n = TweenOutput::Count(s.kind); i < n; ++i)
    {
        s.output.start[i] = source.from[i];
        // With start 3 and input 2, a relative tween ends at 5, any other at 2.
        s.output.end[i] = s.relative ? source.from[i] + source.input[i] : source.input[i];
    }
}

void TweenManager::GotoTweener(TweenState& s, double position, bool callbacks)
{
    const double total = s.Total();
    if (position < 0)
        position = 0;
    // Snapping to total lets the later end test compare exactly.
    if (position >= total - kTimeEpsilon)
        position = total;
    s.position = position;
    const bool live = s.kind != TweenOutput::Kind::None && !s.TargetDead();

    // The delay counts as part of position. Returning here skips FinishStep, so OnUpdate does not
    // run during it.
    if (position + kTimeEpsilon < s.delay)
    {
        if (s.started && live) // rewound into the delay
            s.output.Apply(s.kind, Eased(s, 0.0f), 0);
        s.complete = false;
        return;
    }
    if (!s.started)
    {
        // Going back never clears this, so start values are read and OnStart is considered once,
        // even when Restart plays the delay again.
        s.started = true;
        if (live)
            Capture(s);
        if (callbacks && s.cold->onStart)
        {
            Run(s, &TweenCold::onStart);
            if (!s.alive)
                return;
        }
    }

    const bool atEnd = position >= total;
    float t = 1.0f;
    long long loop = 0;
    if (s.duration > 0)
    {
        // At the end t stays 1 in the last loop, where the division would give a loop too many.
        // Two Yoyo loops end in loop 1, so t flips to 0 and the tween ends where it began.
        if (atEnd)
            loop = std::max(1, s.loops) - 1;
        else
        {
            const double q = std::max(0.0, position - s.delay) / s.duration;
            const double whole = std::floor(q);
            loop = static_cast<long long>(std::min(whole, 1e9));
            t = static_cast<float>(q - whole);
        }
        if (s.loopType == Tween::LoopType::Yoyo && (loop & 1))
            t = 1.0f - t;
    }
    const int increments = s.loopType == Tween::LoopType::Incremental ? static_cast<int>(loop) : 0;
    // OnStart may have destroyed the target since live was worked out.
    if (live && !s.TargetDead())
        s.output.Apply(s.kind, Eased(s, t), increments);
    FinishStep(s, atEnd, callbacks);
}

void TweenManager::Seal(TweenState& s)
{
    s.cold->order.resize(s.cold->entries.size());
    for (size_t i = 0; i < s.cold->order.size(); ++i)
        s.cold->order[i] = static_cast<std::uint32_t>(i);
    // Sorts indices and leaves entries untouched; being stable, the sort keeps entries with the
    // same start in list order.
    std::stable_sort(s.cold->order.begin(), s.cold->order.end(),
                     [&s](std::uint32_t a, std::uint32_t b)
                     { return s.cold->entries[a].start < s.cold->entries[b].start; });
    s.cold->boundaries.clear();
    // Tweens at 0 to 1 and 1 to 3 with a callback at 1 give 0, 1, 1, 1, 3 once sorted, which
    // shrinks to 0, 1, 3.
    for (const SequenceEntry& e : s.cold->entries)
    {
        s.cold->boundaries.push_back(e.start);
        if (e.tween != kNoSlot)
            s.cold->boundaries.push_back(e.start + e.length);
    }
    std::sort(s.cold->boundaries.begin(), s.cold->boundaries.end());
    auto last = std::unique(s.cold->boundaries.begin(), s.cold->boundaries.end(),
                            [](double a, double b) { return b - a < kTimeEpsilon; });
    s.cold->boundaries.erase(last, s.cold->boundaries.end());
}

void TweenManager::GotoSequence(TweenState& s, double position, bool callbacks)
{
    const double total = s.Total();
    if (position < 0)
        position = 0;
    if (position >= total - kTimeEpsilon)
        position = total;
    const double old = s.position;
    s.position = position;

    if (position + kTimeEpsilon < s.delay)
    {
        if (s.started && old > position)
            Rewind(s);
        s.complete = false;
        return;
    }
    if (!s.started)
    {
        s.started = true;
        // Entries are fixed from here on, as AddToSequence and AddCallback refuse a started
        // sequence.
        Seal(s);
        if (callbacks && s.cold->onStart)
        {
            Run(s, &TweenCold::onStart);
            if (!s.alive)
                return;
        }
    }

    const bool atEnd = position >= total;
    const double d = s.duration;
    // A sequence without length is played at time 0 in one go; the division by d below would not
    // work.
    if (d <= 0)
    {
        DriveAt(s, 0.0, callbacks);
        if (!s.alive)
            return;
    }
    else
    {
        double p0 = std::max(0.0, old - s.delay);
        const double p1 = std::max(0.0, position - s.delay);
        bool advance = true;
        if (p1 < p0)
        {
            // Jumping back: start over from the beginning, then play forward to the new time.
            Rewind(s);
            p0 = 0;
            // Landing on 0 needs nothing after Rewind. Advancing would mark callbacks at time 0 as
            // fired, and they would be missing when play resumes.
            advance = p1 > 0;
        }
        const int finiteLoops = std::max(1, s.loops);
        auto loopOf = [&](double p) -> long long
        {
            // With 3 loops of 2 s, time 6 belongs to loop 2, not to a loop 3 that does not exist.
            if (!s.Endless() && p >= finiteLoops * d - kTimeEpsilon)
                return finiteLoops - 1;
            return static_cast<long long>(std::floor((p + kTimeEpsilon) / d));
        };
        const long long l0 = loopOf(p0);
        const long long l1 = loopOf(p1);
        // A long step plays each loop it crosses: with d = 2, going from 1.5 to 4.5 runs 1.5 to 2,
        // then 0 to 2, then 0 to 0.5.
        for (long long loop = l0; advance && loop <= l1; ++loop)
        {
            if (loop > l0)
            {
                // A new loop: callbacks may run again; restart loops put every tween back first.
                if (s.loopType == Tween::LoopType::Yoyo)
                {
                    // No rewind here: the turn begins with the children where the last loop left
                    // them.
                    for (SequenceEntry& e : s.cold->entries)
                        e.fired = false;
                }
                else
                    Rewind(s);
            }
            const double base = static_cast<double>(loop) * d;
            const double from = loop == l0 ? std::clamp(p0 - base, 0.0, d) : 0.0;
            const double to = loop == l1 ? std::clamp(p1 - base, 0.0, d) : d;
            // Odd Yoyo loops run backwards: 0.5 into one with d = 2 means time 1.5. Retreat runs
            // no callbacks.
            if (s.loopType == Tween::LoopType::Yoyo && (loop & 1))
                Retreat(s, d - to);
            else
                Advance(s, from, to, callbacks);
            if (!s.alive)
                return;
        }
    }

    FinishStep(s, atEnd, callbacks);
}

void TweenManager::Advance(TweenState& s, double from, double to, bool callbacks)
{
    // Stop at every entry boundary on the way, so that a long frame still ends each tween before the
    // next one starts and runs the callbacks in time order.
    for (double b : s.cold->boundaries)
    {
        // From 0.5 to 2.5 with boundaries 0, 1 and 3, this stops at 1 and ends with 2.5.
        if (b <= from + kTimeEpsilon)
            continue;
        if (b >= to - kTimeEpsilon)
            break;
        DriveAt(s, b, callbacks);
        if (!s.alive)
            return;
    }
    DriveAt(s, to, callbacks);
}

void TweenManager::DriveAt(TweenState& s, double time, bool callbacks)
{
    // Entries never change once the sequence runs, so iterating them across callbacks is safe.
    for (std::uint32_t k : s.cold->order)
    {
        SequenceEntry& e = s.cold->entries[k];
        // order is sorted by start, so nothing after this entry is due either.
        if (time + kTimeEpsilon < e.start)
            break;
        if (e.tween == kNoSlot)
        {
            if (!e.fired)
            {
                // Set even when callbacks are off, so one that was jumped over does not run later
                // in the same loop.
                e.fired = true;
                if (callbacks && e.callback)
                {
                    e.callback();
                    if (!s.alive)
                        return;
                }
            }
            continue;
        }
        TweenState& c = Slot(e.tween);
        if (!c.alive || c.TargetDead())
            continue;
        // An entry from 1 to 3 at time 3.5 gets local 2, its full length.
        double local = std::max(0.0, time - e.start);
        if (local >= e.length - kTimeEpsilon)
            local = e.length;
        // Leaves finished children alone. The exact comparison works because Goto stores the same
        // snapped value as position.
        if (c.started && c.position == local)
            continue;
        Goto(e.tween, local, callbacks);
        if (!s.alive)
            return;
    }
}

void TweenManager::Retreat(TweenState& s, double to)
{
    for (auto it = s.cold->order.rbegin(); it != s.cold->order.rend(); ++it)
    {
        const SequenceEntry& e = s.cold->entries[*it];
        if (e.tween == kNoSlot)
            continue;
        TweenState& c = Slot(e.tween);
        if (!c.alive || !c.started || c.TargetDead())
            continue;
        const double local = std::clamp(to - e.start, 0.0, e.length);
        // Children move back silently, though the sequence itself may still run its OnUpdate.
        if (c.position != local)
            Goto(e.tween, local, false);
    }
}

void TweenManager::Rewind(TweenState& s)
{
    // Latest first, so that where entries share a property the earliest one's start value wins.
    for (auto it = s.cold->order.rbegin(); it != s.cold->order.rend(); ++it)
    {
        SequenceEntry& e = s.cold->entries[*it];
        e.fired = false;
        if (e.tween == kNoSlot)
            continue;
        TweenState& c = Slot(e.tween);
        // complete is tested too, for a child without length that ends at position 0.
        if (c.alive && c.started && !c.TargetDead() && (c.position != 0 || c.complete))
            Goto(e.tween, 0.0, false);
    }
}

// ---- control -------------------------------------------------------------------------------------

void TweenManager::Complete(std::uint32_t index, bool callbacks)
{
    TweenState& s = Slot(index);
    if (!s.alive || s.parent != kNoSlot)
        return;
    if (s.busy)
    {
        Log::Warning("Tween: Complete called from the tween's own callback is ignored");
        return;
    }
    if (s.Endless())
    {
        const double played = std::max(0.0, s.position - s.delay);
        // With 5 s played and a duration of 2, floor(2.5) + 1 makes it 3 loops, which gives the
        // tween an end to go to.
        s.loops = static_cast<int>(std::min(std::floor(played / s.duration) + 1, 1e9));
    }
    Goto(index, s.Total(), callbacks);
    if (s.alive && s.complete && s.autoKill)
        Kill(index, false);
}

void TweenManager::Kill(std::uint32_t index, bool complete)
{
    TweenState& s = Slot(index);
    if (!s.alive)
        return;
    // Inside the tween's own callback Goto would refuse, so end values are not applied then.
    if (complete && !s.busy)
    {
        if (s.Endless())
        {
            const double played = std::max(0.0, s.position - s.delay);
            s.loops = static_cast<int>(std::min(std::floor(played / s.duration) + 1, 1e9));
        }
        Goto(index, s.Total(), false);
        if (!s.alive)
            return;
    }
    // Marked first, so the handle is already dead inside onKill and a second Kill there does
    // nothing.
    MarkDead(index);
    // The slot stays intact until the end of the frame's update.
    if (s.cold->onKill)
        Run(s, &TweenCold::onKill);
}

void TweenManager::Restart(std::uint32_t index)
{
    TweenState& s = Slot(index);
    if (!s.alive || s.parent != kNoSlot)
        return;
    if (s.busy)
    {
        Log::Warning("Tween: Restart called from the tween's own callback is ignored");
        return;
    }
    if (s.started)
        Goto(index, 0.0, false);
    // Set by hand because Goto may snap a tween without length to its end and leave it complete.
    s.position = 0;
    s.complete = false;
    s.playing = true;
}

// ---- sequences -----------------------------------------------------------------------------------

bool TweenManager::AddToSequence(std::uint32_t sequence, std::uint32_t child, double at, bool prepend)
{
    TweenState& q = Slot(sequence);
    TweenState& c = Slot(child);
    if (!q.alive || !q.isSequence || q.started)
    {
        Log::Warning("Sequence: entries can only be added before the sequence starts");
        return false;
    }
    if (!c.alive || c.parent != kNoSlot || c.started)
    {
        Log::Warning("Sequence: a tween that is playing or already in a sequence cannot be added");
        return false;
    }
    // Climbs from the sequence through its parents; meeting the child there would close a circle.
    for (std::uint32_t p = sequence; p != kNoSlot; p = Slot(p).parent)
        if (p == child)
        {
            Log::Warning("Sequence: a sequence cannot contain itself");
            return false;
        }
    if (c.loops < 0)
    {
        Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
        c.loops = 1;
    }
    // The entry keeps this length; options changed on the child afterwards do not alter it.
    const double length = c.Total();
    if (prepend)
    {
        // Makes room at the front: prepending 2 s moves an entry's start from 1 to 3 and the
        // duration from 4 to 6.
        ShiftSequence(sequence, length);
        at = 0;
    }
    c.parent = sequence;
    _activeChanged = true;
    c.playing = true;
    SequenceEntry entry;
    entry.start = std::max(0.0, at);
    entry.length = length;
    entry.tween = child;
    if (prepend)
        q.cold->entries.insert(q.cold->entries.begin(), std::move(entry));
    else
        q.cold->entries.push_back(std::move(entry));
    q.cold->lastStart = std::max(0.0, at);
    // The furthest end wins: with 3 s so far, an entry at 2 lasting 2 makes 4, one at 0 lasting 1
    // leaves 3.
    q.duration = static_cast<float>(std::max<double>(q.duration, std::max(0.0, at) + length));
    return true;
}

void TweenManager::AddCallback(std::uint32_t sequence, double at, std::function<void()> callback)
{
    TweenState& q = Slot(sequence);
    if (!q.alive || !q.isSequence || q.started)
    {
        Log::Warning("Sequence: entries can only be added before the sequence starts");
        return;
    }
    SequenceEntry entry;
    entry.start = std::max(0.0, at);
    entry.callback = std::move(callback);
    q.cold->entries.push_back(std::move(entry));
    // A callback beyond the last tween stretches the sequence, or it would never be reached.
    // lastStart is left alone.
    q.duration = static_cast<float>(std::max<double>(q.duration, std::max(0.0, at)));
}

void TweenManager::ShiftSequence(std::uint32_t sequence, double by)
{
    TweenState& q = Slot(sequence);
    if (!q.alive || !q.isSequence || q.started || by <= 0)
        return;
    for (SequenceEntry& e : q.cold->entries)
        e.start += by;
    q.cold->lastStart += by;
    q.duration = static_cast<float>(q.duration + by);
}

int TweenManager::KillWhere(const std::function<bool(const TweenState&)>& match, bool complete)
{
    // Collected first, because onKill may create tweens and grow _active while it is being walked.
    std::vector<std::uint32_t> hits;
    for (std::uint32_t index : _active)
    {
        const TweenState& s = Slot(index);
        if (s.alive && s.parent == kNoSlot && match(s))
            hits.push_back(index);
    }
    for (std::uint32_t index : hits)
        Kill(index, complete);
    // Counts matches, including one that another's onKill had killed before its turn.
    return static_cast<int>(hits.size());
}

int TweenManager::CountWhere(const std::function<bool(const TweenState&)>& match) const
{
    int count = 0;
    for (std::uint32_t index : _active)
    {
        const TweenState& s = const_cast<TweenManager*>(this)->Slot(index);
        if (s.alive && s.parent == kNoSlot && match(s))
            ++count;
    }
    return count;
}

} // namespace engine::detail
