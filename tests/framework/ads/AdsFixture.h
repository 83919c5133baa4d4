#pragma once

// The ad manager on a fresh framework: the hub fixture's scope and fake server, settings with dummy
// ad ids, and helpers to build configurations from JSON text and to start the manager as a new run.

#include "tests/framework/core/HubFixture.h"

#include "framework/ads/AdManager.h"
#include "framework/core/QorDataManager.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"

#include "engine/culture/Culture.h"
#include "engine/json/Record.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalHeaderBidding.h"
#include "engine/sdk/LocalJavaBridge.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <string>

class AdsFixture : public HubFixture
{
protected:
    using Config = qor::Responses::GetAppServicesConfigResponse;
    using AdManager = qor::AdManager;

    void SetUp() override
    {
        HubFixture::SetUp();
        settings->maxSdkKey = "dummy-max-key";
        settings->apsAndroidId = "dummy-aps-app";
        settings->apsAndroidInterstitialVideoId = "dummy-aps-interstitial";
        settings->apsAndroidRewardedVideoId = "dummy-aps-rewarded";
        settings->apsEnableLogging = true;
        _culture = engine::Culture::Current();
    }

    void TearDown() override
    {
        engine::Culture::SetCurrent(_culture);
        HubFixture::TearDown();
    }

    // A configuration whose ad_configuration is `adConfiguration` (a JSON list).
    static Config ConfigOf(const std::string& adConfiguration, const std::string& appParams = "{}")
    {
        Config config;
        const std::string text = "{\"app_params\":" + appParams + ",\"ad_configuration\":" + adConfiguration + "}";
        EXPECT_TRUE(engine::json::FromJson(text, config)) << text;
        return config;
    }

    // The game's two groups: an interstitial and rewarded group, and a banner group.
    static std::string GameGroups()
    {
        return R"([{"title":"vorbalina_ads_max",
                    "InterstitialAd":{"CacheAmount":1,"EnablePreloadOnStart":true,
                       "ranges":[{"range_start":1,"range_end":100,"networks":[
                         {"ad_network":"AppLovin MAX","android_placement":"max-interstitial"}]}]},
                    "RewardedAd":{"CacheAmount":1,"TokenReward":25,"NonTokenReward":1,"PlayLimit":50,
                       "TokenDeclineLimit":3,"NonTokenDeclineLimit":5,"DailyDoubler":true,
                       "ranges":[{"range_start":1,"range_end":100,"networks":[
                         {"ad_network":"AppLovin MAX","android_placement":"max-rewarded"}]}]}},
                   {"title":"vorbalina_ads",
                    "InterstitialAd":{"EnablePreloadOnStart":true},
                    "BannerAd":{"CacheAmount":1,"ranges":[{"range_start":1,"range_end":100,"networks":[
                         {"ad_network":"AppLovin MAX","android_placement":"max-banner"}]}]}}])";
    }

    // What a new process would not have: the manager's and the store's memory (the files stay).
    static void NewRun()
    {
        engine::Runtime::Reset();
        AdManager::ResetStatics();
        qor::Utils::QorDataManager::ResetStatics();
        engine::sdk::Services::Reset();
    }

    static std::shared_ptr<qor::Objects::QorUser> SetUser(qor::Qor::UserRegLevels level)
    {
        auto user = std::make_shared<qor::Objects::QorUser>();
        user->RegLevel = level;
        user->Oat = "oat-7";
        user->Gmt = "gmt-secret-42";
        qor::QorUserService::User = user;
        return user;
    }

    static const AdManager::AdGroup* Group(const std::string& name)
    {
        for (const auto& group : AdManager::AdGroups)
            if (group.name == name)
                return &group;
        return nullptr;
    }

    static engine::sdk::LocalAdMediation& Mediation() { return engine::sdk::LocalAdMediation::Instance(); }
    static engine::sdk::LocalJavaBridge& Bridge() { return engine::sdk::LocalJavaBridge::Instance(); }

    // The names of the queued analytics events (the facade has not started in these tests).
    static std::vector<std::string> QueuedEvents(const std::string& name)
    {
        std::vector<std::string> found;
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == name)
                found.push_back(call.Parameters ? engine::sdk::PropertiesText(*call.Parameters) : "");
        return found;
    }

    // The configuration as the navigation bar holds it, and the manager started on it with the SDK
    // initialised (the first top-up has run).
    static void StartAds(const std::string& groups, const std::string& appParams = "{}")
    {
        qor::Uninav::ConfigResponse = std::make_shared<Config>(ConfigOf(groups, appParams));
        AdManager::Init(*qor::Uninav::ConfigResponse);
        Mediation().CompleteInitialization();
    }

    // Game time in steps of 1/20 s (delayed calls and task waits run on it).
    static void Seconds(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 0.05)
            engine::Runtime::Current().Step(0.05f);
    }

    // Answers every pending header bid, then finishes the pending loads of these units.
    static void FinishLoads(std::initializer_list<std::pair<engine::sdk::IAdMediation::Format, std::string>> units)
    {
        while (engine::sdk::LocalHeaderBidding::Instance().CompleteNextBid())
        {
        }
        for (const auto& [format, unit] : units)
            Mediation().CompleteLoad(format, unit);
    }

    // The hub's four ad and music events, recorded in order.
    std::vector<std::string> outcomes;
    void RecordOutcomes()
    {
        qor::Qor::AdCompleteEvent = [this] { outcomes.push_back("complete"); };
        qor::Qor::AdFailedEvent = [this] { outcomes.push_back("failed"); };
        qor::Qor::MusicMuted = [this] { outcomes.push_back("muted"); };
        qor::Qor::MusicUnMuted = [this] { outcomes.push_back("unmuted"); };
    }

    static AdManager::CacheableAdData Slot(std::vector<std::pair<std::string, std::string>> networks, int loaded = -1)
    {
        AdManager::CacheableAdData slot;
        for (auto& [network, placement] : networks)
            slot.networks.push_back({"", network, placement});
        slot.loadedIndex = loaded;
        return slot;
    }

private:
    engine::Culture _culture = engine::Culture::Invariant();
};
