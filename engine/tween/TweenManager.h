#pragma once

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenOutput.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::detail
{

constexpr std::uint32_t kNoSlot = 0xffffffffu;

struct SequenceEntry
{
    double start = 0;
    double length = 0;
    std::uint32_t tween = kNoSlot; // kNoSlot: a callback entry
    std::function<void()> callback;
    bool fired = false;
};

// Where a value tween reads its start value when its delay is over: the getter (none: `from`) and the
// end value as given (relative tweens add it to the start).
struct ValueSource
{
    std::variant<std::monostate, std::function<float()>, std::function<int()>, std::function<Vector2()>,
                 std::function<Vector3()>, std::function<Color()>>
        getter;
    float from[4] = {};
    float input[4] = {};
};

// The parts of a tween or sequence that a step does not read: callbacks, id, custom ease, target,
// start values, and a sequence's entries.
struct TweenCold
{
    std::uint32_t generation = 1;
    bool used = false;

    std::function<float(float)> customEase;
    std::string id;
    const Lifetime* targetKey = nullptr;
    std::shared_ptr<LifeToken> targetLife;
    ValueSource source;

    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Sequences.
    std::vector<SequenceEntry> entries;
    std::vector<std::uint32_t> order; // entries by start time (stable), fixed when it starts
    std::vector<double> boundaries;   // sorted times where an entry starts or ends or a callback sits
    double lastStart = 0;
};

// The plain fields of a tween's state, reset together when its slot is freed.
struct TweenFields
{
    double position = 0;      // seconds since play began, delay included
    long long firstFrame = 0; // first frame in which the manager may step it
    float delay = 0;
    float duration = 0; // one loop; for a sequence its length
    int loops = 1;
    std::uint32_t parent = kNoSlot;
    Ease ease = Ease::OutQuad; // Custom whenever customEase is set
    Tween::LoopType loopType = Tween::LoopType::Restart;
    TweenOutput::Kind kind = TweenOutput::Kind::None; // what `output` holds
    bool alive = false;
    bool isSequence = false;
    bool playing = true;
    bool started = false; // the delay ended once: start values captured, OnStart ran
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    bool busy = false;      // being stepped (re-entrant jumps are refused)
    bool mayUpdate = false; // OnUpdate was given a callback once (it is then asked for)
    const LifeToken* life = nullptr; // the target's token, kept alive by cold->targetLife
};

// One tween or sequence. Lives in a slot of the manager's pool; slots have stable addresses and are
// recycled only at the end of a frame's update, so a state reached from a callback stays readable
// even when that callback killed it.
//
// It holds only what a frame's step reads, in two cache lines: the fields, then the output (a value
// tween's setter and values). The callbacks, id and sequence data sit in `cold` (never null), read
// when a tween starts, ends or calls back.
struct alignas(128) TweenState : TweenFields
{
    std::unique_ptr<TweenCold> cold;
    TweenOutput output;

    TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;
    ~TweenState() { output.Reset(kind); }

    bool TargetDead() const { return life && !life->alive; }
    bool Endless() const { return loops < 0 && duration > 0; }
    double Total() const
    {
        if (duration <= 0)
            return delay;
        if (loops < 0)
            return std::numeric_limits<double>::infinity();
        return static_cast<double>(delay) + static_cast<double>(duration) * std::max(1, loops);
    }
};

static_assert(sizeof(TweenFields) + sizeof(std::unique_ptr<TweenCold>) <= 64, "a tween's fields fill one cache line");
static_assert(sizeof(TweenState) == 128, "a tween's state is two cache lines");

// The pool and the frame step behind engine::Tweens and the handles.
class TweenManager
{
public:
    static TweenManager& Instance();

    Tween Create(std::unique_ptr<TweenDriver> driver, float duration);
    // A value tween from getter() (or `from` without a getter) to `end`, written through `setter`.
    template <class T>
    Tween CreateValue(std::function<T()> getter, std::function<void(T)> setter, T from, T end, float duration);
    Tween CreateSequence();

    // The state behind a handle while the tween is alive; null otherwise.
    TweenState* Live(const Tween& handle);
    TweenState& Slot(std::uint32_t index) { return _chunks[index >> kChunkBits][index & kChunkMask]; }

    void Update(float dt, float unscaledDt);
    void Clear();

    // Moves a state to `position` (seconds, delay included), running callbacks when asked.
    void Goto(std::uint32_t index, double position, bool callbacks);
    void Complete(std::uint32_t index, bool callbacks);
    void Kill(std::uint32_t index, bool complete);
    void Restart(std::uint32_t index);

    bool AddToSequence(std::uint32_t sequence, std::uint32_t child, double at, bool prepend);
    void AddCallback(std::uint32_t sequence, double at, std::function<void()> callback);
    void ShiftSequence(std::uint32_t sequence, double by);

    int KillWhere(const std::function<bool(const TweenState&)>& match, bool complete);
    int CountWhere(const std::function<bool(const TweenState&)>& match) const;

private:
    // Slots come in chunks that never move (handles and drivers point into them); small chunks keep
    // the first tweens from touching a large block of fresh memory.
    static constexpr std::uint32_t kChunkBits = 6;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr std::uint32_t kChunkMask = kChunkSize - 1;

    TweenManager() = default;
    std::uint32_t Allocate();
    void MarkDead(std::uint32_t index);
    void Free(std::uint32_t index);
    void FreeDead();

    // The step of a started tween that stays inside its play time, the move of nearly every frame;
    // false (nothing done) when the move needs the whole of GotoTweener.
    bool PlayOn(TweenState& s, double position);
    void GotoTweener(TweenState& s, double position, bool callbacks);
    void Capture(TweenState& s);
    void GotoSequence(TweenState& s, double position, bool callbacks);
    // The end of every move of a tween or sequence: its update callback, then its completion (the
    // callback once per arrival at the end; leaving the end clears it).
    void FinishStep(TweenState& s, bool atEnd, bool callbacks);
    void Seal(TweenState& s);
    void Advance(TweenState& s, double from, double to, bool callbacks);
    void DriveAt(TweenState& s, double time, bool callbacks);
    void Retreat(TweenState& s, double to);
    void Rewind(TweenState& s);

    std::vector<std::unique_ptr<TweenState[]>> _chunks;
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active; // root tweens and sequences, in creation order
    std::vector<std::uint32_t> _dead;   // killed, freed at the end of the update
    std::vector<std::uint32_t> _freeing;
    int _depth = 0; // > 0 while stepping: slots are not recycled
    bool _activeChanged = false; // a tween died or joined a sequence since _active was last pruned
};

} // namespace engine::detail
