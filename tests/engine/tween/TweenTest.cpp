/*
 * Steps a simulated runtime by hand and checks animated values, handle state and callback order at
 * exact points in time. A tween is made by a Tweens factory or the fixture's helper, configured by
 * chained setters, and then moves when a frame is stepped or when its handle is told to complete,
 * restart, jump or die. The handle outlives the tween and reports it as inactive afterwards. The
 * runtime is global, so it is reset around each test, and inside a test wherever several cases run
 * in one body. Later groups bind tweens to objects, drive transforms and suspend tasks on a tween.
 */
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Ease;
using engine::Object;
using engine::Runtime;
using engine::Tween;
using engine::Tweens;
using engine::Vector3;

namespace
{

// Frame deltas that are exact in binary, so that times land on entries exactly.
constexpr float kDt = 0.125f;

// Gives each test a fresh runtime and one float to animate. Googletest builds a new fixture per
// test, so the float starts at zero each time.
class TweenTest : public testing::Test
{
protected:
    // The runtime outlives the fixture, so it is cleared on both sides: a tween left running would
    // otherwise hold a setter pointing into a destroyed fixture.
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    static void Step(float dt = kDt) { Runtime::Current().Step(dt); }
    // The delta is per frame, not in total: Frames(4, 0.25f) covers one second.
    static void Frames(int count, float dt = kDt) { Runtime::Current().RunFrames(count, dt); }

    // A float tween on `value` from its current value.
    Tween TweenValue(float end, float duration)
    {
        // Both lambdas capture the fixture, not the number, so the getter sees whatever the member
        // holds when the tween reads it. Tests rely on this when they change the member after
        // creating the tween.
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    // Tweens made one after another in a test share this, so a second one starts from where the
    // first left it.
    float value = 0;
};

TEST_F(TweenTest, StartsInTheNextFrameAndReachesItsEndExactly)
{
    // Linear over one second makes the value ten times the elapsed time: 0.25 s gives 2.5, and
    // 0.25 + 0.5 = 0.75 s gives 7.5.
    Tween t = TweenValue(10, 1).SetEase(Ease::Linear);
    EXPECT_EQ(value, 0.0f); // nothing happens at creation
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Step(1.0f); // overshooting frame lands on the end value
    EXPECT_EQ(value, 10.0f);
    // A finished tween is removed by default, which turns its handle inactive and brings the
    // active count back to zero.
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad)
{
    // Pins the constant at compile time, while the step below checks that a tween without SetEase
    // really uses that curve.
    static_assert(Tweens::DefaultEase == Ease::OutQuad);
    TweenValue(1, 1);
    Step(0.5f);
    // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75, where linear would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, ZeroLengthTweenAppliesAtTheNextUpdateNotAtCreation)
{
    int completed = 0;
    // Even with nothing to animate, the setter and the callback must wait for an update, so that
    // the caller can finish chaining first.
    Tween t = TweenValue(5, 0).OnComplete([&] { ++completed; });
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TweenCreatedDuringAnUpdateWaitsForTheNextFrame)
{
    float second = 0;
    TweenValue(1, 0).OnComplete(
        [&] { Tweens::Float(0, 8, 1, [&](float v) { second = v; }).SetEase(Ease::Linear); });
    Step(); // first completes, creates the second
    // The second tween was born in the middle of an update pass. Had that same pass advanced it by
    // 0.125 s, this would already read 1.
    EXPECT_EQ(second, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(second, 4.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds)
{
    int started = 0;
    Tween t = TweenValue(100, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    Step(0.25f);
    value = 50; // changed during the delay: the tween starts from here
    EXPECT_EQ(started, 0);
    // The two quarter steps use up the delay exactly, so this frame starts the tween with no time
    // left over: 50 is captured as the start and the value does not move yet.
    Step(0.25f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(value, 50.0f);
    Step(0.5f);
    // Halfway from the captured 50 to 100. A start captured at creation would have given 50 here.
    EXPECT_FLOAT_EQ(value, 75.0f);
    // Duration leaves the delay out, which is reported separately.
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(t.Delay(), 0.5f);
    Step(0.5f);
    EXPECT_EQ(value, 100.0f);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheCapturedStart)
{
    value = 3;
    // The offset is added when the tween starts, not here. By then the value is 6, so the range is
    // 6 -> 10 and its middle 8; capturing 3 at creation would have given 3 -> 7.
    TweenValue(4, 1).SetRelative().SetEase(Ease::Linear);
    value = 6;
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
    Step(0.5f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement)
{
    struct Case
    {
        Tween::LoopType type;
        std::vector<float> expected; // after each 0.5 s step of a 1 s linear 0 -> 10 tween, 3 loops
    };
    // The second entry of each row shows what happens exactly on a loop boundary. Restart already
    // shows the start of the next loop (0), Yoyo shows the turning point (10), and Incremental
    // goes on from 10 because each loop begins where the last one ended. The final entry is the
    // end of the last loop, so Restart finishes on 10 and not on 0.
    const Case cases[] = {
        {Tween::LoopType::Restart, {5, 0, 5, 0, 5, 10}},
        {Tween::LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
        {Tween::LoopType::Incremental, {5, 10, 15, 20, 25, 30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        // SetUp runs once per test and not once per case, so the runtime and the value are put
        // back by hand.
        Runtime::Reset();
        value = 0;
        int completed = 0;
        Tween t =
            TweenValue(10, 1).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completed; });
        // By default the duration covers all loops, 3 * 1 s; passing false asks for a single loop.
        EXPECT_FLOAT_EQ(t.Duration(), 3.0f);
        EXPECT_FLOAT_EQ(t.Duration(false), 1.0f);
        for (float expected : c.expected)
        {
            Step(0.5f);
            EXPECT_FLOAT_EQ(value, expected);
        }
        // Completion is reported once for the whole tween, not once per loop.
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndCompleteFinishesTheCurrentLoop)
{
    int completed = 0;
    // A loop count of -1 means no end, so only Complete, a kill or a reset can finish this tween.
    Tween t = TweenValue(10, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, Tween::LoopType::Yoyo)
                  .OnComplete([&] { ++completed; });
    Frames(20, 0.5f); // ten seconds: five round trips, back at the start
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(value, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // With no last loop to jump to, the current one is finished instead. Ten loops have passed,
    // the eleventh runs forward, and so its end is 10.
    t.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutComplete)
{
    std::vector<std::string> log;
    Tween a = TweenValue(10, 1)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { log.push_back("a complete"); })
                  .OnKill([&] { log.push_back("a kill"); });
    Step(0.5f);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    EXPECT_FLOAT_EQ(value, 5.0f); // stays where it was
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // A plain kill reports the kill but not a completion.
    EXPECT_EQ(log, (std::vector<std::string>{"a kill"}));

    log.clear();
    // Starts from the 5 left behind by the first tween. The ease stays at its default, which is
    // fine because only the end value is checked.
    Tween b = TweenValue(20, 1)
                  .OnComplete([&] { log.push_back("b complete"); })
                  .OnKill([&] { log.push_back("b kill"); });
    Step(0.25f);
    b.Kill(true); // end value, no pending callbacks
    EXPECT_EQ(value, 20.0f);
    // Asking Kill to complete moves the value to its end but still leaves OnComplete out; Complete
    // is the call that runs it.
    EXPECT_EQ(log, (std::vector<std::string>{"b kill"}));

    // Every method is harmless on a dead handle.
    b.Kill();
    b.Complete();
    b.Restart();
    b.Play();
    b.Goto(0.5f);
    // Setters on a dead handle must still return something to chain on, or this line could not run
    // to its end.
    b.SetDelay(1).SetEase(Ease::InBack).OnComplete([] {});
    EXPECT_FALSE(b.IsPlaying());
    // Queries on a dead handle give neutral answers: false, or a duration of zero.
    EXPECT_EQ(b.Duration(), 0.0f);
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, CompleteRunsOnCompleteThenOnKill)
{
    std::vector<std::string> log;
    Tween t = TweenValue(3, 1)
                  .OnComplete([&] { log.push_back("complete"); })
                  .OnKill([&] { log.push_back("kill"); });
    // No frame has run yet, so this one call has to start the tween, write its end value and run
    // both callbacks in order before it returns.
    t.Complete();
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, CallbacksMayReplaceThemselvesAndKillTheirTween)
{
    std::vector<std::string> log;
    Tween t = TweenValue(1, 0.25f);
    // The callback holds a copy of its own tween's handle, so it can reach the tween while the
    // tween is running it.
    t.OnUpdate(
        [&, t]() mutable
        {
            const std::string big(64, 'x'); // a capture too big for in-place storage
            // This assigns over the callback that is executing at this moment. The next line still
            // uses a captured variable, so the running closure must stay alive until it returns.
            // The replacement takes over from the next frame.
            t.OnUpdate([&log, big] { log.push_back("second " + std::to_string(big.size())); });
            log.push_back("first");
        });
    t.OnKill(
        [&, t]() mutable
        {
            // The same replacement during a kill: the new empty callback is not run for this kill,
            // and the line after it still needs the old captures.
            t.OnKill([] {});
            log.push_back("killed");
        });
    // Two frames of 0.125 s fill the 0.25 s duration, so the second one runs the replaced update
    // callback and then the kill callback.
    Step(0.125f);
    Step(0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second 64", "killed"}));

    log.clear();
    Tween self = TweenValue(2, 1);
    self.OnUpdate(
        [&, self]() mutable
        {
            log.push_back("update");
            self.Kill();
        });
    // The tween dies inside its first update, so the other two frames must add nothing to the log.
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"update"}));
}

TEST_F(TweenTest, PauseRestartGotoAndAutoKill)
{
    // Without auto-kill a finished tween stays in place and can be replayed. It then ends through
    // Kill or a runtime reset, not by completing.
    Tween t = TweenValue(10, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Step(0.5f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // A paused tween ignores this frame, so only half a second counts until it is played again.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    t.Play();
    Step(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(t.IsActive()); // kept alive
    EXPECT_TRUE(t.IsComplete());
    Step();
    EXPECT_TRUE(t.IsComplete());

    // Rewinds at once, without waiting for a frame, and resumes playing. The start captured on the
    // first run is kept; reading the value again would have given 10.
    t.Restart();
    EXPECT_EQ(value, 0.0f); // back at the captured start value
    EXPECT_FALSE(t.IsComplete());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // Goto takes an absolute time in seconds, applies the value for it at once (0.75 s gives 7.5)
    // and leaves the tween paused.
    t.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale)
{
    float scaled = 0, unscaled = 0;
    Tweens::Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Float(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    // Set after both tweens exist and still applied to the first, so the scale is taken into
    // account while stepping. A 0.5 s frame advances the scaled tween by 0.25 s and the other by
    // the full 0.5 s.
    engine::Time::SetTimeScale(0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, CustomEasesFromFunctionsAndCurves)
{
    // An ease can be a plain function of normalized time: 0.5 cubed is 0.125, and 0.125 of 10 is
    // 1.25.
    TweenValue(10, 1).SetEase([](float t) { return t * t * t; });
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 1.25f);

    float curved = 0;
    const engine::Curve steps = engine::Curve::Linear(0, 0, 1, 2); // runs twice as fast, then holds
    Tweens::Float(0, 10, 1, [&](float v) { curved = v; }).SetEase(steps);
    // At a quarter of the time the curve yields 0.25 * 2 = 0.5, which is 5 on the 0 -> 10 range.
    Step(0.25f);
    EXPECT_FLOAT_EQ(curved, 5.0f);
}

TEST_F(TweenTest, OtherValueKinds)
{
    engine::Color color(1, 0, 0, 1);
    engine::Vector2 point;
    int counter = 0;
    // The accessors exchange whole colours, so the tween has to write red, green and blue back as
    // it read them.
    Tweens::Alpha([&] { return color; }, [&](engine::Color c) { color = c; }, 0, 1).SetEase(Ease::Linear);
    Tweens::To<engine::Vector2>([&] { return point; }, [&](engine::Vector2 v) { point = v; }, {4, -8}, 1)
        .SetEase(Ease::Linear);
    Tweens::To<int>([&] { return counter; }, [&](int v) { counter = v; }, 30, 1).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_EQ(color.r, 1.0f);
    EXPECT_EQ(point, engine::Vector2(2, -4));
    EXPECT_EQ(counter, 15);
    // The halves add up to exactly one second, so the end values can be compared for strict
    // equality.
    Step(0.5f);
    EXPECT_EQ(color, engine::Color(1, 0, 0, 0));
    EXPECT_EQ(counter, 30);
}

TEST_F(TweenTest, FreedSlotsReleaseTheirSettersAndServeOtherValueKinds)
{
    // A finished tween's slot is reused by the next one, whatever its value type: what the old setter
    // captured is released, and the new tween starts from its own values.
    auto token = std::make_shared<int>(0);
    Vector3 position(1, 2, 3);
    // Relative and incremental together: each loop adds (5, 6, 7). The token is copied into the
    // setter only to make that setter's lifetime visible through the use count.
    Tweens::To<Vector3>([&] { return position; }, [&, token](Vector3 v) { position = v; }, {5, 6, 7}, 0.25f)
        .SetRelative()
        .SetLoops(2, Tween::LoopType::Incremental)
        .SetEase(Ease::Linear);
    // One owner is the local variable and the other the stored setter; no further copy may linger
    // after the chain.
    EXPECT_EQ(token.use_count(), 2);
    Step(0.125f);
    // Half of the first loop: (1, 2, 3) + (2.5, 3, 3.5).
    EXPECT_EQ(position, Vector3(3.5f, 5, 6.5f));
    // Brings the total to four frames, or 0.5 s, which is both loops. The end is the start plus
    // twice the offset: (1 + 10, 2 + 12, 3 + 14).
    Frames(3);
    EXPECT_EQ(position, Vector3(11, 14, 17));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Checked before another tween is made, so the setter must be released when the tween ends and
    // not when its slot is taken again.
    EXPECT_EQ(token.use_count(), 1);

    int counter = 0;
    engine::Color color(0, 0, 0, 1);
    Tweens::To<int>(nullptr, [&](int v) { counter = v; }, 8, 0.25f).SetEase(Ease::Linear);
    Tweens::To<engine::Color>([&] { return color; }, [&](engine::Color c) { color = c; }, {1, 0.5f, 0, 0}, 0.25f)
        .SetEase(Ease::Linear);
    Step(0.125f);
    EXPECT_EQ(counter, 4); // no getter: from zero
    EXPECT_EQ(color, engine::Color(0.5f, 0.25f, 0, 0.5f));
    Step(0.125f);
    EXPECT_EQ(counter, 8);
    EXPECT_EQ(color, engine::Color(1, 0.5f, 0, 0));
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay)
{
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    // The first of these frames reaches the 0.5 s delay; the other three show that the call does
    // not repeat.
    Frames(4, 0.25f);
    EXPECT_EQ(calls, 1);
}

// ---- targets ---------------------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently)
{
    Object* obj = Object::Create("box");
    engine::Transform& tr = obj->GetTransform();
    int callbacks = 0;
    // Transform shortcuts bind their tween to the transform by themselves, so no SetTarget is
    // needed here.
    Tween move = Tweens::LocalMove(tr, {10, 0, 0}, 1)
                     .OnUpdate([&] { ++callbacks; })
                     .OnComplete([&] { ++callbacks; })
                     .OnKill([&] { ++callbacks; });
    // A plain value tween knows nothing of the object until it is given as the target.
    Tween custom = TweenValue(1, 1).SetTarget(obj).OnKill([&] { ++callbacks; });
    Step(0.25f);
    // The one call is the move's update; the other tween has only a kill callback.
    EXPECT_EQ(callbacks, 1);
    engine::Destroy(obj);
    // Ten frames are 1.25 s, longer than both tweens, so a survivor would have updated and
    // completed by now. The count must stay at 1, which means OnKill is skipped too, unlike with
    // an explicit Kill.
    Frames(10);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(custom.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetAndById)
{
    Object* a = Object::Create("a");
    Object* b = Object::Create("b");
    Tween a1 = Tweens::LocalMoveX(a->GetTransform(), 5, 1);
    Tween a2 = Tweens::Scale(a->GetTransform(), 2, 1);
    Tween b1 = Tweens::LocalMoveX(b->GetTransform(), 5, 1).SetId("bee");
    EXPECT_TRUE(Tweens::IsTweening(&a->GetTransform()));
    // The transform's address is the key. Passing true completes the tweens as they are killed,
    // and the result is how many were hit: the move and the scale of the first object, not the
    // move of the second.
    EXPECT_EQ(Tweens::Kill(&a->GetTransform(), true), 2);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_EQ(a->GetTransform().LocalPosition().x, 5.0f); // completed at once
    EXPECT_EQ(a->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(b1.IsActive());
    EXPECT_EQ(b1.Id(), "bee");
    EXPECT_EQ(Tweens::KillById("bee"), 1);
    EXPECT_FALSE(b1.IsActive());
    // A null target is accepted and counts as no match.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, ResetDropsEveryTweenWithoutCallbacks)
{
    int callbacks = 0;
    Tween t = TweenValue(1, 1).OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    Step();
    // Unlike Kill, a reset runs no callbacks, and handles from before it report inactive.
    Runtime::Reset();
    EXPECT_FALSE(t.IsActive());
    Frames(20);
    EXPECT_EQ(callbacks, 0);
}

// ---- transform shortcuts -----------------------------------------------------------------------------

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesAlone)
{
    Object* obj = Object::Create("box");
    engine::Transform& tr = obj->GetTransform();
    tr.SetLocalPosition({1, 2, 3});
    Tweens::LocalMoveX(tr, 11, 1).SetEase(Ease::Linear);
    // Two tweens of different length now write the same vector. Each may touch only its own
    // component, or the later write would undo the other: after 0.5 s x is halfway from 1 to 11
    // and y has arrived.
    Tweens::LocalMoveY(tr, 22, 0.5f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(tr.LocalPosition(), Vector3(6, 22, 3));
    Step(0.5f);
    EXPECT_EQ(tr.LocalPosition(), Vector3(11, 22, 3));

    Object* parent = Object::Create("parent");
    parent->GetTransform().SetLocalPosition({100, 0, 0});
    // Passing false keeps the local position, so the object's world position shifts by the
    // parent's 100.
    obj->SetParent(parent, false);
    // Move works in world space: to reach world x = 0 under a parent at 100, the local x has to
    // become -100.
    Tweens::Move(tr, {0, 0, 0}, 0.5f);
    Tweens::ScaleY(tr, 3, 0.5f);
    Step(0.5f);
    EXPECT_NEAR(tr.Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(tr.LocalPosition().x, -100.0f, 1e-4f);
    EXPECT_EQ(tr.LocalScale(), Vector3(1, 3, 1));
}

TEST_F(TweenTest, RotationModes)
{
    struct Case
    {
        Tweens::RotateMode mode;
        float target;
        float halfway; // z in degrees after half of a linear tween from z = 10
    };
    // All three start at 10 degrees. Fast goes to 350 by turning -20, so its middle is 0.
    // FastBeyond360 travels the full 720 to 730 and its middle, 370, reads as 10. LocalAxisAdd
    // treats 90 as an amount and passes 10 + 45 = 55.
    const Case cases[] = {
        {Tweens::RotateMode::Fast, 350, 0},           // the short way, through 0
        {Tweens::RotateMode::FastBeyond360, 730, 10}, // two whole turns: halfway is at 370
        {Tweens::RotateMode::LocalAxisAdd, 90, 55},   // adds 90 on top
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Runtime::Reset();
        Object* obj = Object::Create("spinner");
        engine::Transform& tr = obj->GetTransform();
        tr.SetLocalEulerAngles({0, 0, 10});
        Tweens::LocalRotate(tr, {0, 0, c.target}, 1, c.mode).SetEase(Ease::Linear);
        Step(0.5f);
        // Compares angles modulo a full turn, since the same rotation may read back as 0 or as
        // 360.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(tr.LocalEulerAngles().z, c.halfway), 0.0f, 1e-3f);
        Step(0.5f);
        // LocalAxisAdd ends at its start plus the amount, 10 + 90 = 100; the other two end at the
        // target itself.
        EXPECT_NEAR(engine::Mathf::DeltaAngle(tr.LocalEulerAngles().z,
                                              c.mode == Tweens::RotateMode::LocalAxisAdd ? 100.0f : c.target),
                    0.0f, 1e-3f);
    }
}

TEST_F(TweenTest, FastBeyond360PassesThroughEveryTurn)
{
    Object* obj = Object::Create("spinner");
    engine::Transform& tr = obj->GetTransform();
    std::vector<float> seen;
    // The update callback runs after the new rotation is written, so each entry is the angle of
    // its own frame.
    Tweens::LocalRotate(tr, {0, 0, -1420}, 1, Tweens::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { seen.push_back(tr.LocalEulerAngles().z); });
    Frames(8);
    // Asserted, not just expected, because the lines below index the first and the last entry.
    ASSERT_EQ(seen.size(), 8u);
    // -1420 / 8 = -177.5 degrees per frame: every frame turns by almost half a circle.
    EXPECT_NEAR(seen[0], 360 - 177.5f, 1e-2f);
    // The end, -1420, plus four whole turns of 360 is 20.
    EXPECT_NEAR(seen[7], 20.0f, 1e-2f);
}

TEST_F(TweenTest, ShakesAndPunchesEndExactlyWhereTheyStarted)
{
    Object* obj = Object::Create("shaker");
    engine::Transform& tr = obj->GetTransform();
    tr.SetLocalPosition({5, 5, 0});
    Tweens::ShakePosition(tr, 0.5f, Vector3(10, 10, 0));
    Tweens::PunchScale(tr, {0.5f, 0.5f, 0.5f}, 0.5f);
    float maxOffset = 0;
    float maxScale = 0;
    for (int i = 0; i < 30; ++i)
    {
        Step(1.0f / 60.0f);
        // The limit applies to the length of the offset: the two axes together stay within 10,
        // where independent ones could reach about 14.1.
        maxOffset = std::max(maxOffset, Vector3::Distance(tr.LocalPosition(), {5, 5, 0}));
        maxScale = std::max(maxScale, tr.LocalScale().x);
        EXPECT_EQ(tr.LocalPosition().z, 0.0f); // planar strength stays in the plane
    }
    // The lower bounds make sure something moved at all, because a shake that did nothing would
    // pass the rest.
    EXPECT_GT(maxOffset, 1.0f);
    EXPECT_LE(maxOffset, 10.0f + 1e-3f);
    EXPECT_GT(maxScale, 1.2f);
    EXPECT_LE(maxScale, 1.5f + 1e-3f);
    // Thirty steps of 1/60 s may add up to slightly less than 0.5 s in floating point. One more
    // frame makes sure both effects are over before the exact comparison.
    Step();
    EXPECT_EQ(tr.LocalPosition(), Vector3(5, 5, 0));
    EXPECT_EQ(tr.LocalScale(), Vector3(1, 1, 1));

    Tweens::ShakeRotation(tr, 0.3f, Vector3(0, 0, 30));
    // Four frames are 0.5 s, past the 0.3 s of the shake.
    Frames(4);
    EXPECT_NEAR(tr.LocalEulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(TweenTest, ShakesFollowTheRuntimeRandomSource)
{
    auto run = [this]
    {
        Runtime::Reset();
        // Seeds the source after the reset and before the shake is created, so both runs draw the
        // same numbers.
        Runtime::Current().Random().Restart(42);
        Object* obj = Object::Create("shaker");
        Tweens::ShakePosition(obj->GetTransform(), 1, 3.0f);
        // Stops at 0.375 s of a one-second shake on purpose: once it is over, both runs would be
        // back at the start and would match whatever the seed.
        Frames(3);
        return obj->GetTransform().LocalPosition();
    };
    EXPECT_EQ(run(), run());
}

TEST_F(TweenTest, CubicBezierPathFollowsItsSegments)
{
    Object* obj = Object::Create("flyer");
    engine::Transform& tr = obj->GetTransform();
    // Two symmetric arches: (0,0) -> (10,0) -> (20,0), each bulging up by its control points.
    std::vector<Vector3> points = {{10, 0, 0}, {0, 8, 0}, {10, 8, 0}, {20, 0, 0}, {10, 8, 0}, {20, 8, 0}};
    // Points come in threes: the end of a segment, then its two control points. The first segment
    // starts at the transform's current position, so here it runs from (0, 0) to (10, 0) with
    // controls (0, 8) and (10, 8). Its middle is x = (3 * 10 + 10) / 8 = 5 and y = (3 * 8 + 3 * 8)
    // / 8 = 6.
    Tweens::Path(tr, points, 1, Tweens::PathType::CubicBezier).SetEase(Ease::Linear);
    Step(0.25f); // the top of the first arch (by symmetry, half of its length)
    EXPECT_NEAR(tr.Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(tr.Position().y, 6.0f, 0.05f);
    // Half of the whole length is the joint between the two equal arches.
    Step(0.25f);
    EXPECT_NEAR(tr.Position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(tr.Position().y, 0.0f, 1e-3f);
    Step(0.5f);
    EXPECT_EQ(tr.Position(), Vector3(20, 0, 0));
}

TEST_F(TweenTest, CatmullRomPathPassesThroughItsWaypoints)
{
    Object* obj = Object::Create("flyer");
    engine::Transform& tr = obj->GetTransform();
    std::vector<Vector3> points = {{10, 0, 0}, {20, 0, 0}};
    // The path begins at the current position, the origin, which is not listed. Its length is 20,
    // so half time falls on the waypoint at 10.
    Tweens::LocalPath(tr, points, 1, Tweens::PathType::CatmullRom).SetEase(Ease::Linear);
    Step(0.5f); // a straight line at constant speed
    EXPECT_NEAR(tr.LocalPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(tr.LocalPosition().y, 0.0f, 1e-5f);
    Step(0.5f);
    EXPECT_EQ(tr.LocalPosition(), Vector3(20, 0, 0));
}

// ---- tasks ------------------------------------------------------------------------------------------

engine::Task<void> AwaitTween(Tween tween, std::vector<std::string>* log)
{
    log->push_back("waiting");
    // Resumes after a kill as well as after a completion, so code behind this line cannot assume
    // that the end value was reached. The task holds its own copy of the handle, while the log is
    // only pointed to and must outlive the task.
    co_await tween.AwaitCompletion();
    log->push_back("resumed");
}

TEST_F(TweenTest, TaskAwaitsCompletionOrKill)
{
    std::vector<std::string> log;
    Tween t = TweenValue(1, 0.5f).OnComplete([&] { log.push_back("complete"); });
    // A task runs up to its first suspension inside StartTask, so "waiting" is logged before any
    // frame.
    Runtime::Current().StartTask(AwaitTween(t, &log));
    EXPECT_EQ(log, (std::vector<std::string>{"waiting"}));
    Frames(4); // completes in the 4th frame's animation pass
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "complete"}));
    Step(); // the task pass of the next frame resumes it
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "complete", "resumed"}));

    log.clear();
    // Ten seconds long, so it cannot complete in the frames stepped here and only the kill can
    // resume the task.
    Tween killed = TweenValue(2, 10);
    Runtime::Current().StartTask(AwaitTween(killed, &log));
    Step();
    killed.Kill();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "resumed"}));

    log.clear();
    Runtime::Current().StartTask(AwaitTween(Tween(), &log)); // a null tween does not suspend
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "resumed"}));
}

} // namespace
