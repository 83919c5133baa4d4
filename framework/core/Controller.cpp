#include "framework/core/Controller.h"

#include "framework/account/UserFlow.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/Tracker.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/sdk/Services.h"
#include "engine/time/Clock.h"

#include <cstdlib>
#include <exception>
#include <string>

namespace qor
{

namespace
{
constexpr double kRefreshMinutes = 10;
}

Controller::Controller() : LastRefreshed(engine::Clock::Current().Now().AddMinutes(-1)) {}

std::deque<engine::Task<void>>& Controller::Actions()
{
    static std::deque<engine::Task<void>> actions;
    // Queued tasks point into objects of the runtime: a runtime reset drops them with the host.
    static const bool hooked = []
    {
        engine::Runtime::AddResetHook([] { Controller::ResetStatics(); });
        return true;
    }();
    (void)hooked;
    return actions;
}

void Controller::BeforeFirstScene()
{
    Tracker::InitSession();
    GetInstance();
}

Controller* Controller::GetInstance()
{
    if (!_instance)
    {
        auto* object = engine::Object::Create("[QOR Framework]");
        _instance = object->AddComponent<Controller>();
    }
    return _instance;
}

void Controller::AddToQueue(engine::Task<void> aAction)
{
    if (aAction.Valid())
        Actions().push_back(std::move(aAction));
}

engine::Task<void> Controller::RunOnHost(engine::Task<void> task)
{
    const engine::TaskHandle running = GetInstance()->StartTask(std::move(task));
    auto finished = [running] { return !running.IsRunning(); };
    engine::WaitUntil wait(std::move(finished));
    co_await wait;
}

void Controller::ClearQueue()
{
    Actions().clear();
}

void Controller::ResetStatics()
{
    _instance = nullptr;
    // Swap out first: destroying a task may run code that queues again.
    std::deque<engine::Task<void>> dropped;
    dropped.swap(Actions());
}
VOR_REGISTER_STATICS("qor::Controller", engine::StaticState::Layer::Framework, &Controller::ResetStatics)

void Controller::Start()
{
    engine::Runtime::Current().DontDestroyOnLoad(&GetObject());
    _reviewManager = &engine::sdk::Services::ReviewService();
    // (The headless platform shows no text field above the on-screen keyboard, so nothing to switch.)
    StartTask(RunQueue());
}

void Controller::OnDestroy()
{
    if (_instance == this)
        _instance = nullptr;
}

engine::Task<void> Controller::RunQueue()
{
    // Picks up tasks queued while the queue is idle; a running one hands over by itself.
    for (;;)
    {
        StartNextQueued();
        co_await engine::NextFrame{};
    }
}

void Controller::StartNextQueued()
{
    // A task that ends inline, while it is being started, returns here instead of starting the next
    // one from inside its own start: a long run of such tasks never deepens the stack.
    if (_startingQueued)
        return;
    _startingQueued = true;
    while (!_queueBusy && !Actions().empty())
    {
        engine::Task<void> next = std::move(Actions().front());
        Actions().pop_front();
        _queueBusy = true;
        // A root task of its own: a failure ends that task only, and the queue goes on.
        StartTask(RunQueued(std::move(next)));
    }
    _startingQueued = false;
}

engine::Task<void> Controller::RunQueued(engine::Task<void> action)
{
    try
    {
        co_await action;
    }
    catch (const std::exception& e)
    {
        engine::Log::Error(std::string("Task failed: ") + e.what());
    }
    catch (...)
    {
        engine::Log::Error("Task failed with an unknown exception");
    }
    // Within the frame in which the task ended: the next one starts now, not a frame later. (When
    // the host goes, its tasks stop before getting here.)
    _queueBusy = false;
    StartNextQueued();
}

void Controller::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
        return;
    const engine::DateTime now = engine::Clock::Current().Now();
    if (LastRefreshed.AddMinutes(kRefreshMinutes) < now)
    {
        LastRefreshed = now;
        Qor::RefreshUninav();
    }
}

void Controller::PlaySoundEffect(const std::shared_ptr<engine::audio::AudioClip>& soundClip, bool loop,
                                 float volume)
{
    if (!_sfxStatus || !soundClip)
        return;
    engine::audio::AudioSource*& source = _soundEffectSources[soundClip->Name()];
    if (!source || !source->IsAlive())
    {
        source = GetObject().AddComponent<engine::audio::AudioSource>();
        source->SetClip(soundClip);
    }
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->Play();
}

void Controller::RequestReview()
{
    const auto& culture = engine::Culture::Current();
    const engine::DateTime now = engine::Clock::Current().Now();
    auto& stored = Utils::QorDataManager::Ud;
    if (!stored.ReviewRequestDate.empty())
    {
        if (const auto last = culture.TryParseDateTime(stored.ReviewRequestDate))
        {
            int daysBetween = 1;
            if (Uninav::ConfigResponse && Uninav::ConfigResponse->app_params)
                daysBetween = Uninav::ConfigResponse->app_params->daysBetweenAppReview;
            // Whole days of (last - now), truncated toward zero.
            if (std::abs((*last - now).Days()) < daysBetween)
                return;
        }
    }
    stored.ReviewRequestDate = culture.Format(now, "yyyy/MM/dd");
    Utils::QorDataManager::SaveUserData();
    Tracker::UpdateUserOnce({{"Review Requested", engine::Culture::Invariant().Format(now)}});
    Qor::Log("Requesting Android Review", Qor::DebugLevel::Debug);
    StartTask(ReviewTask());
}

engine::Task<void> Controller::ReviewTask()
{
    if (UserFlow::Instance)
        UserFlow::Instance->ShowLoader("Loading...");
    if (!_reviewManager)
        _reviewManager = &engine::sdk::Services::ReviewService();

    using Review = engine::sdk::IReviewService;
    struct RequestOutcome
    {
        Review::Error error;
        Review::ReviewInfo info;
    };
    engine::Future<RequestOutcome> requested;
    auto setRequested = requested.Setter();
    _reviewManager->RequestReviewFlow(
        [setRequested](Review::Error error, Review::ReviewInfo info) {
            setRequested({error, info});
        });
    const RequestOutcome outcome = co_await requested;
    if (outcome.error != Review::Error::NoError)
    {
        Qor::Log(std::string("Request Review Failed: ") + Review::ErrorName(outcome.error),
                 Qor::DebugLevel::Debug);
        if (UserFlow::Instance)
            UserFlow::Instance->StartTask(UserFlow::Instance->HideLoader());
        co_return;
    }
    Qor::Log("Request Review Success", Qor::DebugLevel::Debug);
    _playReviewInfo = outcome.info;
    if (UserFlow::Instance)
        UserFlow::Instance->StartTask(UserFlow::Instance->HideLoader());

    engine::Future<Review::Error> launched;
    auto setLaunched = launched.Setter();
    _reviewManager->LaunchReviewFlow(*_playReviewInfo,
                                     [setLaunched](Review::Error error) { setLaunched(error); });
    const Review::Error launchError = co_await launched;
    _playReviewInfo.reset();
    if (launchError == Review::Error::NoError)
        Qor::Log("Pop Review Success With No Error", Qor::DebugLevel::Debug);
    else
        Qor::Log(std::string("Pop Review Failed: ") + Review::ErrorName(launchError), Qor::DebugLevel::Debug);
}

} // namespace qor
