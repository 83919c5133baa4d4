#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/tween/Ease.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>

namespace engine
{

class Curve;

// A cheap, copyable handle to a tween or sequence owned by the tween manager (engine::Tweens).
//
// Every method is harmless on a null, killed or finished tween: setters do nothing and queries
// answer as for a tween that no longer exists. Tweens start playing in the frame after they are
// created (their first step uses that frame's full delta) and are killed when they complete unless
// SetAutoKill(false) keeps them.
//
// Options (delay, loops, ease, ...) belong to the build step: set them before the tween plays and,
// for a tween that goes into a sequence, before it is added (the sequence reads its length then).
class Tween
{
public:
    enum class LoopType : std::uint8_t
    {
        Restart,    // every loop starts over from the start value
        Yoyo,       // every other loop plays backwards
        Incremental // every loop continues from where the last one ended
    };

    Tween() = default;

    // --- options ----------------------------------------------------------------------------------
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::function<float(float)> ease);
    Tween& SetEase(const Curve& curve);
    // The end value is an offset from the start value captured when the tween starts.
    Tween& SetRelative(bool relative = true);
    // loops < 0 plays forever (not inside a sequence, where it counts as one loop).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The tween dies silently (no callbacks) once the target is destroyed; Tweens::Kill(target) kills
    // every tween of the target.
    Tween& SetTarget(const Lifetime* target);
    // Steps with unscaled time (ignores Time::TimeScale).
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetId(std::string id);
    Tween& SetAutoKill(bool autoKill);

    // --- callbacks ----------------------------------------------------------------------------------
    // OnStart: once, when the delay is over (start values are captured just before it).
    Tween& OnStart(std::function<void()> callback);
    // OnUpdate: after every step that applied a value.
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // OnKill: when the tween is killed (also after completing), but not when its target died.
    Tween& OnKill(std::function<void()> callback);

    // --- control --------------------------------------------------------------------------------
    void Pause();
    void Play();
    // Back to the start (start values re-applied, delay included) and playing.
    void Restart();
    // Jumps to the end. With callbacks, everything still pending runs in time order (the inserted
    // callbacks of a sequence, OnComplete); the tween is then killed unless it keeps itself alive.
    // An endless tween finishes the loop it is in.
    void Complete(bool withCallbacks = true);
    // Kills the tween. With complete, end values are applied first, without pending callbacks.
    void Kill(bool complete = false);
    // Moves to `time` seconds after the delay (loops included) without running callbacks; pauses
    // there unless andPlay. Only for tweens the manager steps (not those inside a sequence).
    void Goto(float time, bool andPlay = false);

    // --- state ------------------------------------------------------------------------------------
    // Neither killed nor finished and removed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsSequence() const;
    // Seconds of one loop (includeLoops: of all loops; infinity for endless ones), without the delay.
    float Duration(bool includeLoops = true) const;
    // Seconds played after the delay (includeLoops false: within the current loop).
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    const std::string& Id() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const = default;

    // Resumes the awaiting task once the tween has completed or was killed (in the task pass of a
    // later frame). A null or dead tween does not suspend at all.
    struct CompletionAwaiter;
    CompletionAwaiter AwaitCompletion() const;

    // Internal: the manager's slot.
    std::uint32_t SlotIndex() const { return _index; }
    std::uint32_t SlotGeneration() const { return _generation; }
    static Tween FromSlot(std::uint32_t index, std::uint32_t generation)
    {
        Tween t;
        t._index = index;
        t._generation = generation;
        return t;
    }

private:
    bool Finished() const { return !IsActive() || IsComplete(); }

    std::uint32_t _index = 0;
    std::uint32_t _generation = 0; // 0: null handle
};

struct Tween::CompletionAwaiter
{
    Tween tween;
    bool await_ready() const noexcept { return tween.Finished(); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const
    {
        TaskRoot& root = detail::RootOf(h);
        root.wait = TaskRoot::Wait::Until;
        root.predicate = [t = tween] { return t.Finished(); };
    }
    void await_resume() const noexcept {}
};

inline Tween::CompletionAwaiter Tween::AwaitCompletion() const
{
    return CompletionAwaiter{*this};
}

} // namespace engine
