#pragma once

// A fresh framework for each test: empty runtime, hub state and events, settings, service entries,
// single instances, SDK stand-ins and a manual clock.

#include "framework/account/UserFlow.h"
#include "framework/ads/AdManager.h"
#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorServiceHooks.h"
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

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/Services.h"
#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>

class HubFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        ResetFramework();
        engine::sdk::Services::Reset();
        clock = std::make_shared<engine::ManualClock>(
            engine::DateTime(2024, 5, 1, 9, 0, 0, engine::DateTime::Kind::Utc));
        previousClock = engine::Clock::Set(clock);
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
        engine::sdk::Services::Reset();
        engine::Clock::Set(previousClock);
    }

    static void ResetFramework()
    {
        qor::Qor::ResetStatics();
        qor::QorSettings::ResetStatics();
        qor::QorServiceHooks::ResetStatics();
        qor::Controller::ResetStatics();
        qor::Uninav::ResetStatics();
        qor::HamburgerMenu::ResetStatics();
        qor::DebugTools::ResetStatics();
        qor::UserFlow::ResetStatics();
        qor::AdManager::ResetStatics();
        qor::QorAppsFlyerManager::ResetStatics();
        qor::DailyPrize::ResetStatics();
        qor::AppPrize::ResetStatics();
        qor::RedemptionCenter::ResetStatics();
        qor::PromoManager::ResetStatics();
        qor::LevelUpGame::ResetStatics();
        qor::TreasureChest::ResetStatics();
        qor::Objects::TransactionPopup::ResetStatics();
    }

    // A service component on its own object, started (Awake now, Start on the next frame).
    template <class T> static T* MakeService(const char* name)
    {
        auto* component = engine::Object::Create(name)->AddComponent<T>();
        engine::Runtime::Current().Step(1.0f / 60.0f);
        return component;
    }

    static void Frames(int n) { engine::Runtime::Current().RunFrames(n); }

    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<engine::IClock> previousClock;
    std::shared_ptr<qor::QorSettings> settings;
};
