/*
 * Checks calls that a component schedules by name, to run once after a delay or again and again,
 * using frames of fixed length rather than real time. The fixture resets the shared runtime and
 * makes one object with one component. The tests schedule lambdas on that component, run a counted
 * number of frames, and look at what the lambdas recorded, so every expectation comes down to
 * counting frames of 1/8 s.
 */
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class Caller : public engine::Component
{
};

class DelayedCallTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        object = engine::Object::Create("caller");
        caller = object->AddComponent<Caller>();
    }
    void TearDown() override
    {
        // Normal speed is put back here because one test halves the time scale of the shared
        // runtime.
        engine::Runtime::Current().SetTimeScale(1);
        engine::Runtime::Reset();
    }
    // Frames of 1/8 s (exact in binary, so due times fall on frames).
    void Frames(int count) { engine::Runtime::Current().RunFrames(count, 0.125f); }

    engine::Object* object = nullptr;
    Caller* caller = nullptr;
    std::vector<std::string> fired;
};

TEST_F(DelayedCallTest, FiresOnceAtItsTimeOnTheScaledOrUnscaledClock)
{
    engine::Runtime::Current().SetTimeScale(0.5f);
    caller->Invoke("scaled", 1.0f, [this] { fired.push_back("scaled"); });
    caller->Invoke(
        "unscaled", 1.0f, [this] { fired.push_back("unscaled"); }, engine::Component::TimeMode::Unscaled);
    EXPECT_TRUE(caller->IsInvoking("scaled"));
    EXPECT_TRUE(caller->IsInvoking());
    Frames(7);
    EXPECT_TRUE(fired.empty());
    Frames(1); // 1 s
    // Eight frames make 1 s unscaled but only 0.5 s of game time at half speed, so the scaled call
    // still waits.
    EXPECT_EQ(fired, std::vector<std::string>{"unscaled"});
    Frames(7); // 0.9375 s of game time at half speed
    EXPECT_EQ(fired, std::vector<std::string>{"unscaled"});
    // The sixteenth frame brings game time to 16 * 0.0625 = 1 s.
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"unscaled", "scaled"}));
    Frames(24);
    EXPECT_EQ(fired.size(), 2u) << "each ran once";
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(DelayedCallTest, RepeatsUntilCancelledByName)
{
    int ticks = 0;
    caller->InvokeRepeating("tick", 0.5f, 1.0f, [&] { ++ticks; });
    caller->Invoke("other", 10.0f, [this] { fired.push_back("other"); });
    // 28 frames make 3.5 s, so the call due at 3.5 falls on the very last frame and counts.
    Frames(28); // 0.5, 1.5, 2.5, 3.5
    EXPECT_EQ(ticks, 4);
    caller->CancelInvoke("tick");
    EXPECT_FALSE(caller->IsInvoking("tick"));
    EXPECT_TRUE(caller->IsInvoking("other"));
    Frames(24);
    EXPECT_EQ(ticks, 4);

    // A repeating call may cancel itself from inside; a zero interval is refused.
    caller->InvokeRepeating("self", 0, 0.2f,
                            [&]
                            {
                                ++ticks;
                                caller->CancelInvoke("self");
                            });
    // In this 1 s an interval of 0.2 s leaves room for several calls; the cancel from inside holds
    // it to one, from 4 to 5.
    Frames(8);
    EXPECT_EQ(ticks, 5);
    engine::LogCapture log;
    caller->InvokeRepeating("busy", 0, 0, [&] { ++ticks; });
    EXPECT_FALSE(caller->IsInvoking("busy"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "interval"));
}

TEST_F(DelayedCallTest, CancelledWhenTheComponentIsDisabledOrDestroyed)
{
    caller->Invoke("a", 1.0f, [this] { fired.push_back("a"); });
    caller->SetEnabled(false);
    EXPECT_FALSE(caller->IsInvoking("a"));
    // A call asked for while the component is disabled must not fire later either, even though the
    // component is enabled again before any frame runs.
    caller->Invoke("while disabled", 0.1f, [this] { fired.push_back("while disabled"); });
    caller->SetEnabled(true);
    Frames(16);
    EXPECT_TRUE(fired.empty());

    caller->Invoke("b", 1.0f, [this] { fired.push_back("b"); });
    // Turning the object off drops "b", although it is on again before the next frame. "c" is
    // scheduled after that, so only the destroy can stop it.
    object->SetActive(false);
    object->SetActive(true);
    caller->Invoke("c", 1.0f, [this] { fired.push_back("c"); });
    object->Destroy();
    Frames(16);
    EXPECT_TRUE(fired.empty());
}

} // namespace
