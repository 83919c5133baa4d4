#pragma once

// A fresh framework for each test: FrameworkTestScope (empty runtime, every static of the core, the
// SDK stand-ins, a private data folder, a manual clock) with the fake app-services server on
// loopback, settings with dummy credentials and every single instance forgotten.

#include "framework/account/UserFlow.h"
#include "framework/ads/AdManager.h"
#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/AppPrize.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/exchange/PromoManager.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/navigation/DebugTools.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/Uninav.h"
#include "framework/rewards/LevelUpGame.h"
#include "framework/rewards/TransactionPopup.h"
#include "framework/rewards/TreasureChest.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FrameworkTestScope.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/Services.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>

class HubFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.IsRunning()) << fake.Error();
        ResetFramework();
        clock->SetUtcNow(engine::DateTime(2024, 5, 1, 9, 0, 0, engine::DateTime::Kind::Utc));
        // Settings made in code: dummy credentials, every level written.
        settings = std::make_shared<qor::QorSettings>();
        settings->appServicesEnvironments = {
            {qor::Qor::Environment::Dev, "dev-client", "dummy-dev-secret"},
            {qor::Qor::Environment::Qa, "qa-client", "dummy-qa-secret"},
            {qor::Qor::Environment::Stg, "stg-client", "dummy-stg-secret"},
            {qor::Qor::Environment::Prod, "prod-client", "dummy-prod-secret"}};
        qor::QorSettings::SetInstance(settings);
    }

    void TearDown() override
    {
        engine::Runtime::Reset();
        ResetFramework();
    }

    // The single instances the scope does not know of.
    static void ResetFramework()
    {
        qor::HamburgerMenu::ResetStatics();
        qor::DebugTools::ResetStatics();
        qor::DailyPrize::ResetStatics();
        qor::AppPrize::ResetStatics();
        qor::RedemptionCenter::ResetStatics();
        qor::PromoManager::ResetStatics();
        qor::LevelUpGame::ResetStatics();
        qor::TreasureChest::ResetStatics();
    }

    // A service component on its own object, started (Awake now, Start on the next frame).
    template <class T> static T* MakeService(const char* name)
    {
        auto* component = engine::Object::Create(name)->AddComponent<T>();
        engine::Runtime::Current().Step(1.0f / 60.0f);
        return component;
    }

    static void Frames(int n) { engine::Runtime::Current().RunFrames(n); }

    // Runs a task on the runtime until it ends (with real pauses: the fake server is a thread).
    static bool Run(engine::Task<void> task)
    {
        engine::TaskHandle handle = engine::Runtime::Current().StartTask(std::move(task));
        const bool done = qor::testsupport::RunFramesUntil([&] { return !handle.IsRunning(); });
        if (!done)
            handle.Stop();
        return done;
    }

    // Starts the analytics facade as after a user load with a valid token.
    static void StartTracker()
    {
        qor::Qor::IsConnected = true;
        engine::Runtime::Current().StartTask(qor::Tracker::Init());
    }

    qor::testsupport::FrameworkTestScope scope;
    qor::testsupport::FakeAppServices fake;
    engine::ManualClock* clock = &scope.Clock();
    std::shared_ptr<qor::QorSettings> settings;
};
