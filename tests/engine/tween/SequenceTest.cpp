/*
 * Checks tween sequences by building them from small linear tweens and callbacks, then stepping
 * the Runtime by hand and comparing the driven values and the log. Building a sequence moves
 * nothing; values change once a Step runs, or when Complete or Kill(true) lands them on their
 * ends. The tests cover order within a frame, loops, nesting, delay, killing and targets that die.
 * Most steps are multiples of 0.125 s, which binary floats hold exactly, so entry times can be hit
 * without rounding.
 */
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Ease;
using engine::Runtime;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

namespace
{

using Log = std::vector<std::string>;

// The Runtime is global, so it is reset on both sides of a test: leftover tweens would otherwise
// write through pointers into a destroyed fixture.
class SequenceTest : public testing::Test
{
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    static void Step(float dt) { Runtime::Current().Step(dt); }

    // Builds a tween that reads and writes through the pointer, so the target must outlive it. The
    // start value is not passed in: the getter supplies it when the tween starts.
    Tween Linear(float* target, float end, float duration, const char* name = nullptr)
    {
        Tween t =
            Tweens::To<float>([target] { return *target; }, [target](float v) { *target = v; }, end, duration)
                .SetEase(Ease::Linear);
        // Captures the name as a bare pointer, so it has to be a string literal or something that
        // lives as long. Unnamed tweens log nothing.
        if (name)
            t.OnComplete([this, name] { log.push_back(std::string(name) + " done"); });
        return t;
    }

    // 0    A: x 0 -> 10 (0.5 s), joined by B: y 0 -> 4 (0.25 s)
    // 0.25 D: z 0 -> 1 (0.25 s), inserted
    // 0.5  callback c0, inserted; A ends
    // 0.75 callback c1 after a 0.25 s interval; C: x -> 20 (0.5 s) from where A left it
    // 1.25 end
    Sequence BuildTimeline()
    {
        Sequence s = Tweens::CreateSequence();
        // Append, AppendInterval and AppendCallback extend the end, so their order sets the times;
        // Join shares the start of the tween appended before it. Insert and InsertCallback take
        // absolute times and may come last, though they fall in the middle.
        s.Append(Linear(&x, 10, 0.5f, "A"))
            .Join(Linear(&y, 4, 0.25f, "B"))
            .AppendInterval(0.25f)
            .AppendCallback([this] { log.push_back("c1"); })
            .Append(Linear(&x, 20, 0.5f, "C"))
            .Insert(0.25f, Linear(&z, 1, 0.25f, "D"))
            .InsertCallback(0.5f, [this] { log.push_back("c0"); })
            .OnComplete([this] { log.push_back("sequence done"); });
        return s;
    }

    float x = 0, y = 0, z = 0;
    Log log;
};

TEST_F(SequenceTest, TimelineReachesExactValuesAtExactTimes)
{
    Sequence s = BuildTimeline();
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    EXPECT_EQ(Tweens::ActiveCount(), 1); // the children are the sequence's, not the manager's

    struct Expect
    {
        float x, y, z;
        Log log;
    };
    // Each row is the state after one more step of 0.125 s. At 0.5 three events meet, and the
    // expected order is A, D, then c0. At 0.875 C has run a quarter of its way from 10 to 20,
    // giving 12.5.
    const Expect frames[] = {
        {2.5f, 2, 0, {}},                                          // 0.125
        {5, 4, 0, {"B done"}},                                     // 0.25
        {7.5f, 4, 0.5f, {"B done"}},                               // 0.375
        {10, 4, 1, {"B done", "A done", "D done", "c0"}},          // 0.5
        {10, 4, 1, {"B done", "A done", "D done", "c0"}},          // 0.625: the interval
        {10, 4, 1, {"B done", "A done", "D done", "c0", "c1"}},    // 0.75
        {12.5f, 4, 1, {"B done", "A done", "D done", "c0", "c1"}}, // 0.875
        {15, 4, 1, {"B done", "A done", "D done", "c0", "c1"}},    // 1.0
        {17.5f, 4, 1, {"B done", "A done", "D done", "c0", "c1"}}, // 1.125
        {20, 4, 1, {"B done", "A done", "D done", "c0", "c1", "C done", "sequence done"}}, // 1.25
    };
    EXPECT_EQ(x, 0.0f); // nothing runs in the frame that built it
    for (size_t i = 0; i < std::size(frames); ++i)
    {
        SCOPED_TRACE(i);
        Step(0.125f);
        EXPECT_EQ(x, frames[i].x);
        EXPECT_EQ(y, frames[i].y);
        EXPECT_EQ(z, frames[i].z);
        EXPECT_EQ(log, frames[i].log);
    }
    EXPECT_FALSE(s.IsActive());
    // One step past the end shows that a finished sequence adds nothing to its seven log entries.
    Step(0.125f);
    EXPECT_EQ(log.size(), 7u);
}

TEST_F(SequenceTest, OneLongFrameRunsEveryEntryOnceInTimeOrder)
{
    // 0.6 stops inside the interval between 0.5 and 0.75; 2.0 passes the whole timeline in one
    // step.
    for (float jump : {0.6f, 2.0f})
    {
        SCOPED_TRACE(jump);
        // SetUp runs once per test, not per pass of this loop, so the state must be cleared here.
        Runtime::Reset();
        x = y = z = 0;
        log.clear();
        Sequence s = BuildTimeline();
        Step(jump);
        if (jump < 1)
        {
            // Past B, D, A and c0 in one step: each ended on its end value.
            EXPECT_EQ(x, 10.0f);
            EXPECT_EQ(log, (Log{"B done", "A done", "D done", "c0"}));
            // Brings the time from 0.6 to 1.25, the very end.
            Step(0.65f);
        }
        EXPECT_EQ(x, 20.0f);
        EXPECT_EQ(y, 4.0f);
        EXPECT_EQ(z, 1.0f);
        EXPECT_EQ(log, (Log{"B done", "A done", "D done", "c0", "c1", "C done", "sequence done"}));
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, CallbacksFireOnceAtUnevenFrameRates)
{
    Sequence s = BuildTimeline();
    // 1/60 has no exact float value, so entry times fall on or just beside a frame's edge. A
    // callback must be neither skipped nor run in both neighbouring frames.
    Runtime::Current().RunFor(2.0, 1.0f / 60.0f);
    EXPECT_EQ(log, (Log{"B done", "A done", "D done", "c0", "c1", "C done", "sequence done"}));
    EXPECT_EQ(x, 20.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ZeroTimeEntriesApplyInTheFirstFrame)
{
    Sequence s = Tweens::CreateSequence();
    s.Append(Linear(&x, 7, 0)).AppendCallback([this] { log.push_back("at 0"); }).Append(Linear(&y, 1, 0.5f));
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(log.empty());
    // Both entries of zero length run in this step, and the tween after them still gets the full
    // 0.125 s, a quarter of its 0.5 s.
    Step(0.125f);
    EXPECT_EQ(x, 7.0f);
    EXPECT_EQ(log, (Log{"at 0"}));
    EXPECT_FLOAT_EQ(y, 0.25f);
}

TEST_F(SequenceTest, RestartLoopsPutTweensBackAndRunCallbacksEachLoop)
{
    int calls = 0;
    Sequence s = Tweens::CreateSequence();
    s.Append(Linear(&x, 10, 0.5f)).AppendCallback([&] { ++calls; }).SetLoops(3);
    // The duration counts the loops: 3 * 0.5 s.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Step(0.375f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    Step(0.125f); // the end of loop 1 is the start of loop 2: back at the start, as a looping tween
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(x, 0.0f);
    Step(0.125f);
    EXPECT_FLOAT_EQ(x, 2.5f); // from the start value captured in loop 1
    // Time goes from 0.625 to 1.125, which is 0.125 s into loop 3, so x is 2.5 again. The callback
    // at the end of loop 2 runs on the way.
    Step(0.5f);               // past the rest of loop 2 and into loop 3
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(x, 2.5f);
    Step(1.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayBackwards)
{
    Sequence s = Tweens::CreateSequence();
    s.Append(Linear(&x, 10, 1)).SetLoops(2, Tween::LoopType::Yoyo);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // At 1.25 s the sequence is a quarter of the way back: 10 - 2.5 = 7.5.
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    Step(0.75f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillingItselfFromACallbackStopsTheRest)
{
    Sequence s = Tweens::CreateSequence();
    s.Append(Linear(&x, 1, 0.25f))
        .AppendCallback(
            [&]
            {
                log.push_back("clear");
                // Kills the sequence while it is being updated. The handle is captured by
                // reference and must still be alive when the step runs.
                s.Kill();
            })
        .Append(Linear(&y, 5, 0.25f))
        .AppendCallback([this] { log.push_back("never"); })
        .OnKill([this] { log.push_back("killed"); });
    // The step is longer than the whole 0.5 s, so y would reach 5 if the update went on after the
    // kill.
    Step(1.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(log, (Log{"clear", "killed"}));
    EXPECT_FALSE(s.IsActive());
    Step(1.0f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, CompleteRunsPendingCallbacksButKillWithCompleteDoesNot)
{
    Sequence first = Tweens::CreateSequence();
    first.Append(Linear(&x, 1, 0.3f))
        .InsertCallback(1.0f, [this] { log.push_back("release"); })
        .OnComplete([this] { log.push_back("complete"); });
    Step(0.125f);
    // Jumps from 0.125 s to the end: the tween lands on its end value, the callback waiting at 1.0
    // runs, and OnComplete comes last.
    first.Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(log, (Log{"release", "complete"}));
    EXPECT_FALSE(first.IsActive());

    log.clear();
    Sequence second = Tweens::CreateSequence();
    second.Append(Linear(&y, 2, 0.3f))
        .AppendCallback([this] { log.push_back("pending"); })
        .OnComplete([this] { log.push_back("complete"); })
        .OnKill([this] { log.push_back("killed"); });
    second.Kill(true); // before it ever played: still lands on the end values
    EXPECT_EQ(y, 2.0f);
    // Only OnKill is reported; the pending callback and OnComplete are both left out.
    EXPECT_EQ(log, (Log{"killed"}));
}

TEST_F(SequenceTest, NestedSequencesAndPrepending)
{
    Sequence inner = Tweens::CreateSequence();
    inner.Append(Linear(&x, 10, 0.5f)).AppendCallback([this] { log.push_back("inner end"); });
    Sequence outer = Tweens::CreateSequence();
    // Each prepended entry pushes the existing ones back, so the last one prepended comes first: a
    // gap to 0.25, z to 0.5, inner to 1.0 and y to 1.25.
    outer.Append(inner).Append(Linear(&y, 5, 0.25f)).Prepend(Linear(&z, 1, 0.25f)).PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.25f); // 0.25 interval, z, inner, y
    EXPECT_FLOAT_EQ(inner.Duration(), 0.5f);
    Step(0.375f);
    EXPECT_FLOAT_EQ(z, 0.5f);
    EXPECT_EQ(x, 0.0f);
    // At 0.75 the inner sequence is 0.25 s into its own time, so x is halfway.
    Step(0.375f);
    EXPECT_EQ(z, 1.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Step(0.25f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(log, (Log{"inner end"}));
    EXPECT_EQ(y, 0.0f);
    Step(0.25f);
    EXPECT_EQ(y, 5.0f);
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive()); // dies with its parent
}

TEST_F(SequenceTest, DelayedSequenceReadsStartValuesWhenItsEntriesStart)
{
    Sequence s = Tweens::CreateSequence();
    s.Append(Linear(&x, 4, 1)).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_EQ(x, 0.0f);
    x = 2; // start values are read when the entry starts
    // Time reaches 1.0, which is 0.5 s after the delay. From the new start of 2 to the end of 4,
    // halfway is 3.
    Step(0.75f);
    EXPECT_FLOAT_EQ(x, 3.0f);
}

TEST_F(SequenceTest, EntriesCannotBeAddedOnceItPlays)
{
    // Must exist before the refused calls below, so that it catches their warning.
    engine::LogCapture capture;
    Sequence s = Tweens::CreateSequence();
    s.Append(Linear(&x, 1, 1));
    Step(0.125f);
    Tween late = Linear(&y, 1, 0.5f);
    // The sequence has already played a frame, so both additions are refused and its duration
    // stays 1.
    s.Append(late).AppendCallback([this] { log.push_back("late"); });
    EXPECT_TRUE(capture.Contains(engine::Log::Level::Warning, "before the sequence starts"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(0.5f); // the refused tween plays on its own
    EXPECT_EQ(y, 1.0f);

    Tween inOther = Linear(&z, 1, 1);
    Sequence a = Tweens::CreateSequence();
    Sequence b = Tweens::CreateSequence();
    a.Append(inOther);
    // A tween belongs to one sequence at most, so b stays empty.
    b.Append(inOther); // already taken
    EXPECT_FLOAT_EQ(b.Duration(), 0.0f);
    // Refused as well: a sequence containing itself would have no finite length.
    a.Append(a); // itself
    EXPECT_FLOAT_EQ(a.Duration(), 1.0f);
    // Long enough for everything to finish, so the empty log proves that the refused callback was
    // dropped and not merely late.
    Step(2.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, EntryWhoseTargetDiesIsSkippedSilently)
{
    engine::Object* box = engine::Object::Create("box");
    engine::Object* other = engine::Object::Create("other");
    Sequence s = Tweens::CreateSequence();
    s.Append(Tweens::LocalMoveX(box->GetTransform(), 10, 0.5f).OnComplete([this] { log.push_back("box"); }))
        .Join(Tweens::LocalMoveX(other->GetTransform(), 10, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([this] { log.push_back("end"); });
    Step(0.25f);
    // The box goes while its tween is half done. That entry ends without its OnComplete, but the
    // joined tween and the callback after it carry on.
    engine::Destroy(box);
    Step(0.5f);
    EXPECT_EQ(other->GetTransform().LocalPosition().x, 10.0f);
    EXPECT_EQ(log, (Log{"end"}));
}

} // namespace

namespace
{

TEST_F(SequenceTest, PausedEndlessSequenceRestartsFromItsBeginning)
{
    int pulses = 0;
    Sequence s = Tweens::CreateSequence();
    // One loop is 0.75 s long: the callback at 0, a gap until 0.25, then the tween. -1 loops
    // without end.
    s.InsertCallback(0, [&] { ++pulses; }).Insert(0.25f, Linear(&x, 1, 0.5f)).SetLoops(-1);
    s.Pause();
    // Paused before its first frame, so not even the callback at 0 may run.
    Step(1.0f);
    EXPECT_EQ(pulses, 0);
    EXPECT_EQ(x, 0.0f);

    // Restart also ends the pause; no separate call to play is needed.
    s.Restart();
    Step(0.5f);
    EXPECT_EQ(pulses, 1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    Step(1.0f); // into the second loop: 0.75 + 0.75
    // Time 1.5 is exactly two loops, so the callback has run at 0, 0.75 and 1.5, and x is back at
    // its start.
    EXPECT_EQ(pulses, 3);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.CompletedLoops(), 2);

    s.Restart(); // puts the tween back and plays the callback at 0 again
    EXPECT_EQ(x, 0.0f);
    Step(0.5f);
    EXPECT_EQ(pulses, 4);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

} // namespace
