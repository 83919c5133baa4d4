/*
 * Tests the controller, which runs tasks, refreshes the bar on focus, plays sound effects and asks
 * for app reviews. Queued tasks run one at a time, and the end of one, even by an exception,
 * starts the next in the same frame; direct tasks run beside them. The helper tasks write their
 * steps into a log owned by the test, which must outlive them. A review request passes through two
 * stages that the tests complete by hand, and the stored date decides whether it may start.
 */
#include "tests/framework/core/HubFixture.h"

#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/sdk/LocalReviewService.h"
#include "framework/core/QorDataManager.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using qor::Controller;
using qor::Qor;

namespace
{

class ControllerTest : public HubFixture
{
protected:
    using Steps = std::vector<std::string>;
};

// A task with a few frames between its first and last step.
engine::Task<void> Steps3(std::vector<std::string>* log, std::string name)
{
    // The name is a copy because the task resumes after the caller's argument is gone. The log is
    // only pointed to, so it has to live until the last step.
    log->push_back(name + " start");
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    log->push_back(name + " end");
}

engine::Task<void> Failing(std::vector<std::string>* log)
{
    log->push_back("failing start");
    // One frame passes before the throw, so the exception comes out of a resumed task and not out
    // of its start.
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(ControllerTest, GetInstanceCreatesOneHost)
{
    Controller* host = Controller::GetInstance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetObject().Name(), "[QOR Framework]");
    EXPECT_EQ(Controller::GetInstance(), host);
}

TEST_F(ControllerTest, TasksQueuedInOneFrameRunStrictlyOneAfterTheOther)
{
    Steps log;
    // Queued before the host exists or has started: they wait for it.
    Controller::AddToQueue(Steps3(&log, "a"));
    Controller::AddToQueue(Steps3(&log, "b"));
    Controller::GetInstance();
    Frames(20);
    EXPECT_EQ(log, (Steps{"a start", "a end", "b start", "b end"}));
    EXPECT_EQ(Controller::QueuedCount(), 0);
}

TEST_F(ControllerTest, DirectTasksRunBesideTheQueue)
{
    Steps log;
    Controller* host = Controller::GetInstance();
    // The host has started after this frame, so the order below is not a matter of waiting for it.
    Frames(1);
    Controller::AddToQueue(Steps3(&log, "queued"));
    host->StartTask(Steps3(&log, "direct"));
    Frames(10);
    ASSERT_EQ(log.size(), 4u);
    // The direct task was added second but logs first: AddToQueue only stores a task and does not
    // run its first step itself.
    EXPECT_EQ(log[0], "direct start");
    EXPECT_EQ(log[1], "queued start");
}

TEST_F(ControllerTest, ClearQueueKeepsTheRunningTask)
{
    Steps log;
    Controller::GetInstance();
    Frames(1);
    Controller::AddToQueue(Steps3(&log, "running"));
    Controller::AddToQueue(Steps3(&log, "dropped1"));
    Controller::AddToQueue(Steps3(&log, "dropped2"));
    // The running task needs three more frames after its start, so after two frames it has begun
    // but not ended, and the other two are still waiting.
    Frames(2);
    ASSERT_EQ(log, (Steps{"running start"}));
    Controller::ClearQueue();
    // Clearing drops only what waits at that moment. A task added afterwards still gets its turn.
    Controller::AddToQueue(Steps3(&log, "after"));
    Frames(20);
    EXPECT_EQ(log, (Steps{"running start", "running end", "after start", "after end"}));
}

TEST_F(ControllerTest, AFailingTaskEndsAndTheQueueGoesOn)
{
    Steps log;
    Controller::GetInstance();
    // The capture must exist before the task fails, or the error would be logged unseen.
    engine::LogCapture capture;
    Controller::AddToQueue(Failing(&log));
    Controller::AddToQueue(Steps3(&log, "next"));
    Frames(20);
    EXPECT_EQ(log, (Steps{"failing start", "next start", "next end"}));
    EXPECT_TRUE(capture.Contains(engine::Log::Level::Error, "boom"));
}

// Steps of queued tasks with the frame each happened in.
using FrameSteps = std::vector<std::pair<std::string, long long>>;

engine::Task<void> Waits(FrameSteps* log, std::string name, int frames, bool fail = false)
{
    // Start and end lie exactly the given number of frames apart. A failing task throws after its
    // end is logged, so its last frame is known too.
    log->emplace_back(name + " start", engine::Runtime::Current().FrameCount());
    for (int i = 0; i < frames; ++i)
        co_await engine::NextFrame{};
    log->emplace_back(name + " end", engine::Runtime::Current().FrameCount());
    if (fail)
        throw std::runtime_error("failed on purpose");
}

engine::Task<void> Counts(int* count)
{
    // Never waits for a frame, so the task is finished as soon as it is started.
    ++*count;
    co_return;
}

TEST_F(ControllerTest, AFinishedTaskStartsTheNextInTheSameFrame)
{
    FrameSteps log;
    Controller::GetInstance();
    Frames(1);
    engine::LogCapture capture;
    Controller::AddToQueue(Waits(&log, "a", 2));
    Controller::AddToQueue(Waits(&log, "b", 1, true));
    Controller::AddToQueue(Waits(&log, "c", 3));
    Controller::AddToQueue(Waits(&log, "d", 0));
    Controller::AddToQueue(Waits(&log, "e", 1));
    Frames(12);
    // Starts sit at even places and ends at odd ones, so the second loop compares entry 1 with 2,
    // 3 with 4, and so on.
    ASSERT_EQ(log.size(), 10u);
    const std::vector<std::string> order{"a start", "a end", "b start", "b end", "c start",
                                         "c end",   "d start", "d end", "e start", "e end"};
    for (std::size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].first, order[i]);
    // Each start is in the frame of the end before it, a failure included; a task that needs no
    // frame passes on at once.
    for (std::size_t i = 1; i + 1 < log.size(); i += 2)
        EXPECT_EQ(log[i + 1].second, log[i].second) << log[i + 1].first;
    EXPECT_EQ(log[1].second - log[0].second, 2);
    // The waits add up to 7 frames with nothing between the tasks. One lost frame at each of the
    // four handovers would make it 11.
    EXPECT_EQ(log.back().second - log.front().second, 2 + 1 + 3 + 0 + 1);
    EXPECT_TRUE(capture.Contains(engine::Log::Level::Error, "failed on purpose"));
    EXPECT_EQ(Controller::QueuedCount(), 0);
}

TEST_F(ControllerTest, ALongRunOfTasksThatEndAtOnceTakesOneFrame)
{
    int count = 0;
    Controller::GetInstance();
    Frames(1);
    constexpr int kTasks = 20'000;
    for (int i = 0; i < kTasks; ++i)
        Controller::AddToQueue(Counts(&count));
    // A single frame has to empty the queue. One task per frame would leave the count at 1, and
    // starting each task from inside the one before it would nest 20,000 calls on the stack.
    Frames(1);
    EXPECT_EQ(count, kTasks);
    EXPECT_EQ(Controller::QueuedCount(), 0);
}

TEST_F(ControllerTest, FocusRefreshOnlyAfterTenMinutes)
{
    Controller::GetInstance();
    MakeService<qor::Uninav>("Uninav");
    // Every refresh of the bar adds one chest step to its automatic dropdowns.
    auto loads = [] { return qor::Uninav::Actions.size(); };
    auto& runtime = engine::Runtime::Current();
    auto regainFocus = [&](double minutes)
    {
        // Time is moved by hand, so the frames that run do not have to add up to minutes. Losing
        // the focus and getting it back is what makes the controller look at the clock.
        clock->Advance(engine::TimeSpan::FromMinutes(minutes));
        runtime.SetApplicationFocus(false);
        runtime.SetApplicationFocus(true);
        Frames(3);
    };
    regainFocus(9); // 9 minutes after start
    EXPECT_EQ(loads(), 0u);
    // 9 and 2 make 11 minutes since the start. The focus at 9 minutes must not restart the count,
    // or only 2 minutes would have passed here.
    regainFocus(2); // 11 minutes
    EXPECT_EQ(loads(), 1u);
    regainFocus(9); // 9 minutes after that refresh
    EXPECT_EQ(loads(), 1u);
    // Again 9 and 2 make 11, this time counted from the refresh and not from the start.
    regainFocus(2);
    EXPECT_EQ(loads(), 2u);
}

TEST_F(ControllerTest, PlaySoundEffectNeedsSoundEffectsOn)
{
    Controller* host = Controller::GetInstance();
    Frames(1);
    auto click = engine::audio::AudioClip::Create("Click", 0.5f);
    // With sound effects off the call leaves no trace: no source is counted and no component is
    // added to the host.
    host->PlaySoundEffect(click);
    EXPECT_EQ(host->SoundEffectSourceCount(), 0);
    EXPECT_EQ(host->GetObject().GetComponent<engine::audio::AudioSource>(), nullptr);

    Qor::SetAudio(Qor::AudioChannels::Music, true); // ignored
    EXPECT_FALSE(host->SfxStatus());
    Qor::SetAudio(Qor::AudioChannels::SoundFx, true);
    host->PlaySoundEffect(click, true, 0.25f);
    auto* source = host->GetObject().GetComponent<engine::audio::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.25f);

    // Another clip under the same name plays through the first source and its clip.
    host->PlaySoundEffect(engine::audio::AudioClip::Create("Click", 2.0f));
    // Sources are kept by clip name, so a name that was played before adds none.
    EXPECT_EQ(host->SoundEffectSourceCount(), 1);
    EXPECT_EQ(source->Clip(), click);
}

class ReviewTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        StartTracker(); // the once-only property goes straight to the SDK
        qor::Uninav::ConfigResponse = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        // The app parameters must be present, but stay at their defaults. In the first test these
        // allow a request once a full day has passed.
        qor::Uninav::ConfigResponse->app_params.emplace();
        host = Controller::GetInstance();
        flow = MakeService<qor::UserFlow>("UserFlow");
    }

    engine::sdk::LocalReviewService& Review() { return engine::sdk::LocalReviewService::Instance(); }

    // The review date of the stored user record.
    static std::string& StoredDate() { return qor::Utils::QorDataManager::Ud.ReviewRequestDate; }

    Controller* host = nullptr;
    qor::UserFlow* flow = nullptr;
};

TEST_F(ReviewTest, ReviewFollowsDaysBetweenAppReview)
{
    StoredDate() = "2024/05/01";                       // the clock reads 2024-05-01 09:00
    // The stored date has no time and counts from midnight. At 19:00 only 19 hours have passed,
    // less than one day; a day later it is 43 hours, and the request goes out.
    clock->Advance(engine::TimeSpan::FromHours(10)); // the evening of the same day
    Qor::RequestAppReview();
    Frames(2);
    EXPECT_EQ(Review().PendingRequests(), 0);
    EXPECT_EQ(StoredDate(), "2024/05/01");

    clock->Advance(engine::TimeSpan::FromDays(1)); // the evening of the next day
    engine::LogCapture log;
    Qor::RequestAppReview();
    // The date is written within the call, before the review service has answered.
    EXPECT_EQ(StoredDate(), "2024/05/02");
    EXPECT_EQ(engine::sdk::LocalProductAnalytics::Instance().Calls().Count("PeopleSetOnce"), 1);
    const auto* requested =
        engine::sdk::FindValue(engine::sdk::LocalProductAnalytics::Instance().PeopleProperties(), "Review Requested");
    ASSERT_NE(requested, nullptr);
    EXPECT_EQ(engine::sdk::ValueText(*requested), engine::Culture::Invariant().Format(clock->Now()));
    // The new date is in the user file.
    qor::Utils::QorDataManager::ResetStatics();
    qor::Utils::QorDataManager::LoadUserData();
    EXPECT_EQ(StoredDate(), "2024/05/02");
    EXPECT_TRUE(log.Contains("[QOR Framework] Requesting Android Review"));
    EXPECT_TRUE(flow->LoaderShown());
    EXPECT_EQ(flow->LoaderText(), "Loading...");
    ASSERT_EQ(Review().PendingRequests(), 1);

    ASSERT_TRUE(Review().CompleteRequest());
    // The frames let the waiting flow pick up the answer. The loader covers only the request and
    // is gone before the review itself is launched.
    Frames(2);
    EXPECT_TRUE(log.Contains("[QOR Framework] Request Review Success"));
    EXPECT_FALSE(flow->LoaderShown());
    ASSERT_TRUE(Review().CompleteLaunch());
    Frames(2);
    EXPECT_TRUE(log.Contains("[QOR Framework] Pop Review Success With No Error"));
    EXPECT_EQ(Review().ReviewsShown(), 1);
}

TEST_F(ReviewTest, MoreDaysBetweenReviewsAndDisabledReview)
{
    qor::Uninav::ConfigResponse->app_params->daysBetweenAppReview = 3;
    StoredDate() = "2024/04/29";
    Qor::RequestAppReview(); // two days and nine hours: too early
    EXPECT_EQ(StoredDate(), "2024/04/29");
    // From here three days and nine hours have passed, which is enough. So the next refusal comes
    // from the switch alone, and turning it back on lets the same date through.
    StoredDate() = "2024/04/28";
    qor::Uninav::ConfigResponse->app_params->enableInAppReview = false;
    Qor::RequestAppReview();
    EXPECT_EQ(StoredDate(), "2024/04/28");
    qor::Uninav::ConfigResponse->app_params->enableInAppReview = true;
    Qor::RequestAppReview();
    EXPECT_EQ(StoredDate(), "2024/05/01");
}

TEST_F(ReviewTest, FailedRequestIsOnlyLoggedAndTheDateStays)
{
    Review().SetRequestError(engine::sdk::IReviewService::Error::NetworkError);
    engine::LogCapture log;
    Qor::RequestAppReview();
    ASSERT_TRUE(Review().CompleteRequest());
    Frames(3);
    EXPECT_TRUE(log.Contains("[QOR Framework] Request Review Failed: NetworkError"));
    EXPECT_FALSE(flow->LoaderShown());
    EXPECT_EQ(Review().PendingLaunches(), 0);
    // The failure does not take the new date back, so another try has to wait as if the review had
    // been shown.
    EXPECT_EQ(StoredDate(), "2024/05/01");
}

} // namespace
