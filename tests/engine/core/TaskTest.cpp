/*
 * Checks coroutine tasks run by the runtime: how they start, wait, nest, pause, stop and fail. The
 * coroutines at namespace scope are the subjects, and those that report do so through pointers to
 * the test's own variables, which must live for as long as the task runs. The tests start them,
 * run a counted number of frames, and compare what was reported.
 */
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Task.h"

#include <gtest/gtest.h>

namespace
{

class TaskTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    engine::Runtime& rt() { return engine::Runtime::Current(); }
};

engine::Task<void> CountFrames(int* counter)
{
    for (;;)
    {
        // Counts before it waits, so the counter is 1 right after the start and grows by one with
        // each frame.
        ++*counter;
        co_await engine::NextFrame{};
    }
}

engine::Task<int> Add(int a, int b)
{
    co_await engine::NextFrame{};
    co_return a + b;
}

engine::Task<void> Sum(int* out)
{
    const int x = co_await Add(1, 2);
    const int y = co_await Add(x, 10);
    *out = y;
}

// Has no wait of its own, so every level finishes inside its caller's co_await. The result equals
// the depth, one added per level.
engine::Task<int> Immediate(int depth)
{
    if (depth == 0)
        co_return 0;
    const int below = co_await Immediate(depth - 1);
    co_return below + 1;
}

engine::Task<void> DeepChain(int depth, int* out) { *out = co_await Immediate(depth); }

engine::Task<void> ManyInline(int count, int* out)
{
    for (int i = 0; i < count; ++i)
        *out += co_await Immediate(0);
    *out = count;
}

// Each stamp is read from the clock its wait goes by: game time first, then real time.
engine::Task<void> Timed(std::vector<double>* stamps)
{
    co_await engine::WaitSeconds(0.5);
    stamps->push_back(engine::Time::TimeSinceStart());
    co_await engine::WaitSecondsRealtime(0.25);
    stamps->push_back(engine::Time::RealtimeSinceStart());
}

engine::Task<void> Throws()
{
    co_await engine::NextFrame{};
    throw std::runtime_error("task blew up");
}

engine::Task<void> CatchesChild(bool* caught)
{
    try
    {
        co_await Throws();
    }
    catch (const std::runtime_error&)
    {
        *caught = true;
    }
}

struct Owner : engine::Component
{
};

TEST_F(TaskTest, RunsAtOnceToItsFirstWaitThenOncePerFrame)
{
    int counter = 0;
    auto handle = rt().StartTask(CountFrames(&counter));
    EXPECT_EQ(counter, 1);
    rt().RunFrames(3);
    EXPECT_EQ(counter, 4);
    handle.Stop();
    rt().RunFrames(2);
    EXPECT_EQ(counter, 4);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, NestedValueReturningTasks)
{
    int out = 0;
    rt().StartTask(Sum(&out));
    EXPECT_TRUE(rt().RunUntil([&] { return out != 0; }, 10));
    // 1 + 2 = 3, then 3 + 10 = 13, with a frame's wait in each addition.
    EXPECT_EQ(out, 13);
}

TEST_F(TaskTest, AHundredThousandDeepChainOfInlineCompletions)
{
    int out = -1;
    // At this depth the stack would overflow if each level kept a call frame open for the one
    // below. No frame is run, so the whole chain ends within StartTask.
    rt().StartTask(DeepChain(100000, &out));
    EXPECT_EQ(out, 100000);
    int loops = 0;
    // The same in length instead of depth: one coroutine awaits a hundred thousand tasks in a row,
    // each done at once.
    rt().StartTask(ManyInline(100000, &loops));
    EXPECT_EQ(loops, 100000);
}

TEST_F(TaskTest, ScaledAndRealTimeWaits)
{
    std::vector<double> stamps;
    rt().SetTimeScale(0.5f);
    rt().StartTask(Timed(&stamps));
    const float dt = 1.0f / 64; // exact in binary, so the sums are exact too
    rt().RunFrames(63, dt);     // 63/128 s of game time
    EXPECT_TRUE(stamps.empty());
    // The 64th frame brings game time to 64 * 1/64 * 0.5 = 0.5 s exactly.
    rt().RunFrames(1, dt);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_DOUBLE_EQ(stamps[0], 0.5);
    // The second wait begins in the frame that ended the first, so its 0.25 s are measured from
    // here. The time scale does not stretch them.
    const double realAtFirst = rt().RealtimeSinceStart();
    EXPECT_TRUE(rt().RunUntil([&] { return stamps.size() == 2; }, 100, dt));
    EXPECT_DOUBLE_EQ(stamps[1] - realAtFirst, 0.25);
}

TEST_F(TaskTest, DestroyedOwnerStopsItsTasksForGood)
{
    auto* owner = engine::Object::Create("o")->AddComponent<Owner>();
    int counter = 0;
    auto handle = owner->StartTask(CountFrames(&counter));
    owner->GetObject().Destroy();
    EXPECT_FALSE(handle.IsRunning());
    rt().RunFrames(3);
    // The 1 comes from the run up to the first wait, inside StartTask.
    EXPECT_EQ(counter, 1);
}

TEST_F(TaskTest, PausedTaskResumesWhereItStood)
{
    int counter = 0;
    auto handle = rt().StartTask(CountFrames(&counter));
    rt().RunFrames(2);
    handle.Pause();
    rt().RunFrames(5);
    // One from the start and two from the frames before the pause; the five paused frames add
    // nothing.
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(handle.IsPaused());
    handle.Resume();
    rt().RunFrames(1);
    EXPECT_EQ(counter, 4);
}

TEST_F(TaskTest, ExceptionsPropagateToTheCallerAndAreLoggedAtTheRoot)
{
    bool caught = false;
    // The child throws after a wait, so the exception has to travel from a resumed child into the
    // parent awaiting it.
    rt().StartTask(CatchesChild(&caught));
    rt().RunFrames(2);
    EXPECT_TRUE(caught);

    engine::LogCapture log;
    // Nothing awaits this task, so its exception ends in the log and does not leave RunFrames.
    rt().StartTask(Throws());
    rt().RunFrames(2);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "task blew up"));
}

engine::Task<void> AwaitFuture(engine::Future<std::string> future, std::string* out)
{
    *out = co_await future;
}

TEST_F(TaskTest, FutureBridgesACallbackIntoATask)
{
    engine::Future<std::string> future;
    std::string out;
    // The task gets a copy of the future. Both copies share one result, so setting it through the
    // local one wakes the task.
    rt().StartTask(AwaitFuture(future, &out));
    rt().RunFrames(2);
    EXPECT_TRUE(out.empty());
    future.Setter()("done");
    rt().RunFrames(1);
    EXPECT_EQ(out, "done");
}

engine::Task<void> WaitsForFlag(const bool* flag, int* resumedAt)
{
    auto isSet = [flag] { return *flag; };
    co_await engine::WaitUntil(isSet);
    *resumedAt = static_cast<int>(engine::Time::FrameCount());
}

TEST_F(TaskTest, WaitUntilChecksEachFrame)
{
    bool flag = false;
    int resumedAt = -1;
    rt().StartTask(WaitsForFlag(&flag, &resumedAt));
    rt().RunFrames(3);
    EXPECT_EQ(resumedAt, -1);
    flag = true;
    rt().RunFrames(1);
    // The flag is set after the third frame, so the check in the fourth is the first to see it.
    EXPECT_EQ(resumedAt, 4);
}

engine::Task<void> StopsItself(engine::TaskHandle* self, int* after)
{
    // The wait has to come first: the test's handle is assigned only when StartTask returns, and
    // until then self points to an empty handle.
    co_await engine::NextFrame{};
    self->Stop();
    ++*after; // runs: a stop takes effect at the next wait
    co_await engine::NextFrame{};
    ++*after;
}

TEST_F(TaskTest, ATaskCanStopItself)
{
    engine::TaskHandle handle;
    int after = 0;
    handle = rt().StartTask(StopsItself(&handle, &after));
    rt().RunFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(handle.IsRunning());
}

} // namespace
