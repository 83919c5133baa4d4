/*
 * Runs an Animator through small state machines parsed from JSON and checks its current state, its
 * time, the curves it applies and the events it raises. The fixture loads the chest controller,
 * attaches it to an object with a CanvasGroup, and records state entries and finishes in `events`.
 * Tests then set triggers or parameters and advance the clock in fixed frames, since transitions
 * are taken while frames run. Play is the exception and changes the state at once. One test swaps
 * in a controller of its own, and another feeds the parser faulty texts.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using engine::anim::Animator;
using engine::anim::AnimatorController;

// Idle loops; "Play" starts Play (1 s), which goes on to Celebrate (0.5 s, scaling up) and back to
// Idle; "Reset" goes to Idle from any state.
constexpr const char* kChest = R"({
  "name": "Chest", "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Play", "length": 1},
    {"name": "Celebrate", "length": 0.5,
     "curves": [{"property": "Scale", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}]},
                {"property": "Alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]}]}
  ],
  "parameters": [{"name": "Play"}, {"name": "Reset"}, {"name": "open", "type": "bool"}],
  "transitions": [
    {"from": "*", "to": "Idle", "trigger": "Reset"},
    {"from": "Idle", "to": "Play", "trigger": "Play"},
    {"from": "Play", "to": "Celebrate", "hasExitTime": true},
    {"from": "Celebrate", "to": "Idle", "hasExitTime": true}
  ]
})";

class AnimatorTest : public ::testing::Test
{
protected:
    // The handlers are connected before the controller is set, and `events` is cleared afterwards,
    // so tests see just the events that they cause themselves.
    void SetUp() override
    {
        engine::Runtime::Reset();
        auto controller = std::make_shared<AnimatorController>();
        ASSERT_TRUE(AnimatorController::FromJson(kChest, *controller));
        object = engine::Object::Create("chest");
        group = object->AddComponent<engine::ui::CanvasGroup>();
        animator = object->AddComponent<Animator>();
        animator->stateEntered += [this](const std::string& s) { events.push_back("enter " + s); };
        animator->stateFinished += [this](const std::string& s) { events.push_back("finish " + s); };
        ASSERT_TRUE(animator->SetController(controller));
        events.clear();
    }
    // The handlers hold this fixture, so the runtime is reset once more while the fixture is still
    // alive.
    void TearDown() override { engine::Runtime::Reset(); }
    // Frames of 1/8 s.
    void Frames(int count) { engine::Runtime::Current().RunFrames(count, 0.125f); }

    engine::Object* object = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, StepsThroughItsStatesByTheClockAtSpeedOneAndTwo)
{
    for (float speed : {1.0f, 2.0f})
    {
        SCOPED_TRACE(speed);
        events.clear();
        animator->SetSpeed(speed);
        // Number of frames for one second of animation: 8 at speed 1 and 4 at speed 2. Both divide
        // by 4, which keeps the frame counts below whole.
        const int perSecond = static_cast<int>(8 / speed);
        animator->SetTrigger("Play");
        Frames(1);
        EXPECT_EQ(animator->GetCurrentState(), "Play");
        EXPECT_FALSE(animator->IsTriggerSet("Play")) << "a trigger is used once";
        // The frame that took the trigger already ran Play for its own length, hence the minus
        // one. At speed 1 that makes 1 + 3 frames of 0.125 s, or half of Play.
        Frames(perSecond / 2 - 1);
        EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
        Frames(perSecond / 2);
        EXPECT_EQ(animator->GetCurrentState(), "Celebrate");
        // A quarter second into Celebrate, scale is halfway from 1 to 2 and alpha has just reached
        // its last key. At speed 2 this is a single frame.
        Frames(perSecond / 4);
        EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.5f, 1e-4f);
        EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f);
        Frames(perSecond / 4);
        EXPECT_EQ(animator->GetCurrentState(), "Idle");
        EXPECT_EQ(events, (std::vector<std::string>{"enter Play", "finish Play", "enter Celebrate",
                                                    "finish Celebrate", "enter Idle"}));
    }
    // Idle loops: one finished event per loop, no new entry.
    events.clear();
    animator->SetSpeed(1);
    Frames(16);
    EXPECT_EQ(events, (std::vector<std::string>{"finish Idle", "finish Idle"}));
    // Normalized time keeps counting over loops and does not wrap: 16 frames of 0.125 s make two
    // rounds of the one-second state.
    EXPECT_NEAR(animator->NormalizedTime(), 2.0f, 1e-4f);
}

TEST_F(AnimatorTest, ResetLeavesAnyStateAndPlayEntersOneAtOnce)
{
    animator->SetTrigger("Play");
    // Play ends with the eighth frame, so the last two frames run in Celebrate.
    Frames(10); // in Celebrate
    ASSERT_EQ(animator->GetCurrentState(), "Celebrate");
    animator->SetTrigger("Reset");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
    animator->SetTrigger("Reset"); // already there: used up, no new entry
    Frames(1);
    EXPECT_FALSE(animator->IsTriggerSet("Reset"));
    // The first Reset caused this one entry. The second was used up in Idle without entering it
    // again.
    EXPECT_EQ(std::count(events.begin(), events.end(), "enter Idle"), 1);

    // The second argument is a normalized start time: 0.5 of a 0.5 s state is 0.25 s, where scale
    // is 1.5. The curve is applied by the call itself, before a frame has run.
    EXPECT_TRUE(animator->Play("Celebrate", 0.5f));
    EXPECT_EQ(animator->GetCurrentState(), "Celebrate");
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.5f, 1e-4f);
    animator->SetTrigger("Play");
    animator->ResetTrigger("Play");
    // Two frames cover the remaining 0.25 s of Celebrate and lead back to Idle. One more frame
    // there would start Play if the trigger were still set.
    Frames(2);
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentState(), "Idle") << "the reset trigger no longer starts Play";
}

TEST_F(AnimatorTest, UnknownNamesAreWarningsAndFaultyAssetsAreRefused)
{
    engine::LogCapture log;
    EXPECT_FALSE(animator->Play("Missing"));
    animator->SetTrigger("Nope");
    animator->ResetTrigger("Nope");
    // The name exists but has another type, which is reported with a warning just like an unknown
    // name.
    animator->SetFloat("open", 1); // a bool, not a float
    animator->SetBool("nothing", true);
    Frames(2);
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Missing"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Nope"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "open"));
    EXPECT_FALSE(log.Contains(engine::Log::Level::Error, ""));

    // Each text is refused for a reason of its own, such as cut-off JSON, a duplicate state name,
    // a negative length, or a transition or default that names a state not in the list.
    for (
        const char* text : {
            "",
            "{",
            R"({"states": []})",
            R"({"states": [{"name": "A"}, {"name": "A"}]})",
            R"({"states": [{"name": "A", "length": -1}]})",
            R"({"defaultState": "B", "states": [{"name": "A"}]})",
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
            R"({"states": [{"name": "A", "curves": [{"property": "Colour"}]}]})",
            R"({"states": [{"name": "A"}], "parameters": [{"name": "p", "type": "text"}]})",
            R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]})",
        })
    {
        AnimatorController controller;
        // A failed parse must leave the target as it was, so a name set beforehand shows whether
        // anything was overwritten.
        controller.name = "kept";
        EXPECT_FALSE(AnimatorController::FromJson(text, controller)) << text;
        EXPECT_EQ(controller.name, "kept");
    }
    // A controller without states has nothing to enter and is refused as well.
    EXPECT_FALSE(animator->SetController(std::make_shared<AnimatorController>()));
}

TEST_F(AnimatorTest, ConditionsOnParametersAndUnscaledTime)
{
    auto controller = std::make_shared<AnimatorController>();
    ASSERT_TRUE(AnimatorController::FromJson(R"({
      "states": [{"name": "Closed", "loop": true}, {"name": "Open", "length": 0.5}],
      "parameters": [{"name": "open", "type": "bool"}, {"name": "level", "type": "int", "defaultValue": 1}],
      "transitions": [{"from": "Closed", "to": "Open",
                       "conditions": [{"parameter": "open", "mode": "if"},
                                      {"parameter": "level", "mode": "greater", "threshold": 2}]}]})",
                                             *controller));
    ASSERT_TRUE(animator->SetController(controller));
    EXPECT_EQ(animator->GetInteger("level"), 1);
    // Both conditions have to hold. With level at its default of 1, "greater than 2" fails and the
    // state stays Closed until level becomes 3.
    animator->SetBool("open", true);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentState(), "Closed");
    animator->SetInteger("level", 3);
    Frames(1);
    EXPECT_EQ(animator->GetCurrentState(), "Open");
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-4f) << "the frame that entered it also ran it";

    engine::Runtime::Current().SetTimeScale(0);
    animator->SetUpdateMode(Animator::UpdateMode::Unscaled);
    // Two unscaled frames add 0.25 s, half of the 0.5 s state, so normalized time goes from 0.25
    // to 0.75 although time scale is 0. In scaled mode the same two frames add nothing.
    Frames(2);
    EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 1e-4f);
    animator->SetUpdateMode(Animator::UpdateMode::Scaled);
    Frames(2);
    EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 1e-4f);
    engine::Runtime::Current().SetTimeScale(1);
}

} // namespace
