/*
 * Checks how a run of automatic dropdowns plays the steps held in Uninav::Actions: in what order,
 * at what times, and what a refresh in the middle does to the rest. The fixture turns dropdown
 * events into entries of the map 'at', stamped with a simulated clock. A test queues steps, calls
 * StartAutoDropdowns(), steps frames and then reads the map, the remaining Actions and the
 * requests counted by the fake endpoints. That clock moves only in StepFrame(), so time spent in
 * Settle() is not measured.
 */
#include "tests/framework/navigation/NavigationBarFixture.h"

#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/rewards/LevelUpGame.h"
#include "framework/rewards/TreasureChest.h"

#include <map>

using qor::Qor;
using qor::Uninav;
using qor::testsupport::FakeNavigationEndpoints;
using L = qor::Qor::UserRegLevels;

namespace
{

class AutoDropdowns : public NavigationBarFixture
{
protected:
    void SetUp() override
    {
        NavigationBarFixture::SetUp();
        MakeBar();
        SignIn(L::MINI_REG);
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace();
        config->app_params->skip_daily_treasure_chest = true;
        Uninav::ConfigResponse = config;
        // Cleared after MakeBar() and SignIn(), so no step queued by them can join a test's run.
        Uninav::Actions.clear();
        Note(Qor::WelcomeTokensDropdownOpenedEvent, "welcome opened");
        Note(Qor::WelcomeTokensDropdownClosedEvent, "welcome closed");
        Note(Qor::VipDropdownOpenedEvent, "vip opened");
        Note(Qor::VipDropdownClosedEvent, "vip closed");
        Note(Qor::AutoDropdownsFinishedEvent, "finished");
    }

    void Note(engine::Event<>& event, const std::string& name)
    {
        // A repeated event overwrites its time, so count() tells whether the event fired, not how
        // often.
        event += [this, name] { at[name] = _elapsed; };
    }

    // Steps frames of 1/60 s, keeping the simulated time, until the run is over and the framework
    // queue is empty.
    void RunQueue(double maxSeconds = 20)
    {
        // The limit is on the simulated time of the whole test, not of this call: with 5 s already
        // stepped, 15 s are left.
        while (_elapsed < maxSeconds && (qor::Controller::QueuedCount() > 0 || Uninav::AutoDropdownsActive()))
            StepFrame();
    }
    void StepFrame()
    {
        Frames(1);
        // The clock moves after the frame, so an event raised in the first frame is noted at 0 and
        // one in the fourth at 3/60 = 0.05 s.
        _elapsed += 1.0 / 60.0;
    }

    std::map<std::string, double> at;

private:
    double _elapsed = 0;
};

TEST_F(AutoDropdowns, AnEmptyQueueFinishesAtOnceAndEndsAFrameLater)
{
    bool later = false;
    // The flag is a parameter because a coroutine keeps copies of its parameters in its own frame,
    // while a capture would stay in the lambda object.
    auto mark = [](bool* flag) -> engine::Task<void>
    {
        *flag = true;
        co_return;
    };
    Uninav::StartAutoDropdowns();
    qor::Controller::AddToQueue(mark(&later));
    EXPECT_EQ(QueuedEvents(), Calls{"Lobby_Ready"});
    StepFrame();
    StepFrame();
    EXPECT_EQ(at.count("finished"), 1u);
    EXPECT_FALSE(Uninav::AutoDropdownsActive());
    RunQueue();
    EXPECT_TRUE(later);
    EXPECT_LT(at["finished"], 0.1);
}

TEST_F(AutoDropdowns, WelcomeThenVipPlayInTurnAndLaterTasksWait)
{
    bool later = false;
    double laterAt = 0;
    auto mark = [](bool* flag) -> engine::Task<void>
    {
        *flag = true;
        co_return;
    };
    Uninav::AddToQueue(Uninav::ShowTreasureChest()); // skipped by the configuration
    Uninav::AddToQueue(bar->PopWelcomeDropdown());
    Uninav::AddToQueue(bar->PopVipDropdown());
    Uninav::StartAutoDropdowns();
    qor::Controller::AddToQueue(mark(&later));
    while (!later && qor::Controller::QueuedCount() > 0)
    {
        StepFrame();
        // Updated after each frame, so on the frame that sets 'later' this is still 0 unless the
        // finished event has been noted by then.
        laterAt = at.count("finished") ? at["finished"] : 0;
    }
    ASSERT_TRUE(later);
    // Each pop needs 0.75 s to open and closes 2.75 s later, 3.5 s in all. The second therefore
    // opens at 3.5 + 0.75 = 4.25 and closes at 4.25 + 2.75 = 7.0. The tolerance of 0.1 s is six
    // frames.
    EXPECT_NEAR(at["welcome opened"], 0.75, 0.1);
    EXPECT_NEAR(at["welcome closed"] - at["welcome opened"], 2.75, 0.1);
    EXPECT_NEAR(at["vip opened"], 4.25, 0.1);
    EXPECT_NEAR(at["vip closed"], 7.0, 0.1);
    EXPECT_NEAR(at["finished"], 7.0, 0.1);
    EXPECT_GT(laterAt, 0.0); // the task behind the run started only after it
    ASSERT_TRUE(Settle());
    EXPECT_EQ(fake.CountOf("POST", FakeNavigationEndpoints::kVipAlertPath), 1u);
    EXPECT_TRUE(Uninav::Actions.empty());
}

TEST_F(AutoDropdowns, ARefreshDuringAPopEndsTheRunAfterThePop)
{
    Uninav::AddToQueue(bar->PopWelcomeDropdown());
    Uninav::AddToQueue(bar->PopVipDropdown());
    Uninav::StartAutoDropdowns();
    while (!at.count("welcome opened"))
        StepFrame();
    bar->LoadUninav(false);
    RunQueue();
    EXPECT_EQ(at.count("welcome closed"), 1u);
    EXPECT_EQ(at.count("vip opened"), 0u);
    EXPECT_EQ(at.count("finished"), 0u);
    // The VIP pop and the refresh's chest step wait for the next lobby arrival.
    EXPECT_EQ(Uninav::Actions.size(), 2u);
    Settle();
}

TEST_F(AutoDropdowns, StepsThatCannotPlayTakeNoTime)
{
    // A level-up pop whose wheel is not loaded; a VIP pop without gmt posts no alert.
    auto* wheel = MakeService<qor::LevelUpGame>("Wheel");
    wheel->UserLevelLoaded.clear();
    qor::Responses::GetFeatureResponse::RewardsLevelData level;
    level.level_name = "gold";
    bar->RewardsLevelData = level;
    Uninav::AddToQueue(bar->PopLevelDropdown());
    Uninav::StartAutoDropdowns();
    RunQueue();
    EXPECT_LT(at["finished"], 0.1);

    // The pop itself still opens; only the alert request depends on the value cleared here.
    qor::QorUserService::User->Gmt.clear();
    Uninav::AddToQueue(bar->PopVipDropdown());
    Uninav::StartAutoDropdowns();
    RunQueue();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(at.count("vip opened"), 1u);
    EXPECT_EQ(fake.CountOf("POST", FakeNavigationEndpoints::kVipAlertPath), 0u);
}

TEST_F(AutoDropdowns, TwoRefreshesGiveTwoChestSteps)
{
    MakeService<qor::TreasureChest>("Chest");
    Uninav::ConfigResponse->app_params->skip_daily_treasure_chest = false;
    bar->LoadUninav(false);
    bar->LoadUninav(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Uninav::Actions.size(), 2u);
    // Drops the requests made by the two refreshes, so the count below covers the run alone.
    fake.ClearRequests();
    Uninav::StartAutoDropdowns();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(fake.CountOf("GET", FakeNavigationEndpoints::kChestStatusPath), 2u);
    EXPECT_TRUE(Uninav::Actions.empty());
    EXPECT_EQ(at.count("finished"), 1u);
}

} // namespace
