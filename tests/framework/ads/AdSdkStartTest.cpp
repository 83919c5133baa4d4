/*
 * Checks what AdManager tells the ad SDKs at start and when the user changes: key, user id,
 * privacy flags, event subscriptions and the targeting data sent to the exchange over the Java
 * bridge. Init sets the key and user id and starts the mediation, and the mediation callbacks are
 * subscribed only once CompleteInitialization reports that it is ready. The user comes from the
 * static QorUserService::User, which tests set before the call that reads it. Results are read
 * back from the call logs and stored values of the local services.
 */
#include "tests/framework/ads/AdsFixture.h"

#include "framework/ads/AppNexus.h"
#include "framework/ads/AppNexusManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/LocalAdDataProcessing.h"
#include "engine/sdk/LocalHeaderBidding.h"

#include <gtest/gtest.h>

namespace
{

using qor::Qor;
using qor::Objects::Controllers::AppNexus::AppNexus;
using qor::Objects::Controllers::AppNexus::AppNexusManager;
using Format = engine::sdk::IAdMediation::Format;

class AdSdkStartTest : public AdsFixture
{
protected:
    // Looks only at the most recent CallStatic: argument 0 is the plugin class, argument 1 the
    // method, and the rest are the values sent. If another static call came later the result is an
    // empty list, which differs from four empty texts, so a comparison fails instead of using
    // older data.
    static std::vector<std::string> ExchangeUserData()
    {
        const auto* call = Bridge().Calls().Last("CallStatic");
        // The size test has to come before args[1] is read, and it also makes begin() + 2 below
        // valid.
        if (!call || call->args.size() < 2 || call->args[1] != "UpdateUserData")
            return {};
        return {call->args.begin() + 2, call->args.end()};
    }
    // Brings the mediation up without AdManager::Init, so user id updates are accepted while no ad
    // groups or start-up calls of the manager get in the way.
    static void InitializedSdk()
    {
        Mediation().Initialize();
        Mediation().CompleteInitialization();
    }
};

TEST_F(AdSdkStartTest, StartSetsKeyAndUserIdThenSubscribesOnceTheSdkHasInitialised)
{
    // The device id must be in place before Init, which builds the guest id from it.
    qor::Tracker::DeviceId = "device-3";
    AdManager::Init(ConfigOf(GameGroups()));
    EXPECT_EQ(Mediation().SdkKey(), "dummy-max-key");
    EXPECT_EQ(Mediation().UserId(), "GUEST_device-3"); // no user yet: the guest rule
    // The order matters here, not just the presence: key and user id are handed over before the
    // SDK starts.
    EXPECT_EQ(Mediation().Calls().Names(), (std::vector<std::string>{"SetSdkKey", "SetUserId", "Initialize"}));

    // The exchange: receiver, bridge name, eight subscriptions.
    ASSERT_NE(engine::Runtime::Current().FindObject("[AppNexus Manager]"), nullptr);
    EXPECT_EQ(Bridge().Calls().Calls().at(0).args,
              (std::vector<std::string>{AppNexus::kPluginClass, "InitBridge", "[AppNexus Manager]"}));
    for (const auto* event : {&AppNexusManager::OnDidReceiveAd, &AppNexusManager::OnAndroidRequest,
                              &AppNexusManager::OnAndroidAdLoaded, &AppNexusManager::OnDidCloseAd,
                              &AppNexusManager::OnAdWasClicked, &AppNexusManager::OnAdShownPresent})
        EXPECT_EQ(event->Count(), 1);
    // These two join the six events of the loop above to make the eight subscriptions.
    EXPECT_EQ(AppNexusManager::OnRequestFailed.Count(), 1);
    EXPECT_EQ(AppNexusManager::OnAndroidRequestFailed.Count(), 1);
    EXPECT_EQ(AppNexusManager::OnAdWillClose.Count(), 0);

    // Nothing is subscribed before the SDK reports that it is ready.
    auto& interstitial = Mediation().Events(Format::Interstitial);
    auto& rewarded = Mediation().Events(Format::Rewarded);
    EXPECT_TRUE(interstitial.loaded.Empty());
    EXPECT_FALSE(engine::sdk::LocalHeaderBidding::Instance().IsInitialized());
    ASSERT_TRUE(Mediation().CompleteInitialization());

    const auto& bidding = engine::sdk::LocalHeaderBidding::Instance();
    EXPECT_EQ(bidding.AppId(), "dummy-aps-app");
    EXPECT_FALSE(bidding.MediationPlatform().empty());
    EXPECT_TRUE(bidding.LoggingEnabled());
    EXPECT_FALSE(bidding.TestingEnabled());
    // Seven interstitial and eight rewarded callbacks, each once.
    for (const auto* events : {&interstitial, &rewarded})
    {
        EXPECT_EQ(events->loaded.Count(), 1);
        EXPECT_EQ(events->loadFailed.Count(), 1);
        EXPECT_EQ(events->displayed.Count(), 1);
        EXPECT_EQ(events->displayFailed.Count(), 1);
        EXPECT_EQ(events->clicked.Count(), 1);
        EXPECT_EQ(events->hidden.Count(), 1);
        EXPECT_EQ(events->revenuePaid.Count(), 1);
    }
    // The reward callback is what makes eight for rewarded ads against seven for interstitials.
    EXPECT_EQ(interstitial.rewardReceived.Count(), 0);
    EXPECT_EQ(rewarded.rewardReceived.Count(), 1);
}

TEST_F(AdSdkStartTest, RegisteredUsersStartWithTheirAccountIdAndNoLogLineCarriesGmt)
{
    // The capture has to exist before Init so that the start-up lines are among those searched.
    engine::LogCapture log;
    // The debug level lets the manager's debug lines through as well, so the search below covers
    // them too.
    settings->logLevel = Qor::DebugLevel::Debug;
    SetUser(Qor::UserRegLevels::FULL_REG_GOLD);
    AdManager::Init(ConfigOf(GameGroups()));
    EXPECT_EQ(Mediation().UserId(), "oat-7");
    Mediation().CompleteInitialization();
    AdManager::UpdateUserData();
    AdManager::ShowBannerAd("vorbalina_ads", "Game");
    // The last static bridge call must still be the one from UpdateUserData, so this also shows
    // that showing the banner made none of its own.
    EXPECT_EQ(ExchangeUserData(), (std::vector<std::string>{"gmt-secret-42", "", "", ""}));
    // (The bridge stand-in's own call log is the platform's, not the manager's.)
    for (const auto& line : log.Lines())
    {
        // Searching backwards from position 0 can match only at the start of the text, so this is
        // a prefix test: lines that begin with the bridge's tag are skipped.
        if (line.text.rfind("[JavaBridge] ", 0) != 0)
        {
            EXPECT_EQ(line.text.find("gmt-secret-42"), std::string::npos) << line.text;
        }
    }
}

TEST_F(AdSdkStartTest, UpdateMaxUserIdFollowsTheUsersPrivacyAndAge)
{
    auto user = SetUser(Qor::UserRegLevels::MINI_REG);
    AdManager::UpdateMaxUserId();
    // An update before the initialisation is dropped, not queued; callers have to repeat it once
    // the SDK is ready.
    EXPECT_TRUE(Mediation().Calls().Empty()); // the SDK has not initialised

    InitializedSdk();
    const auto& processing = engine::sdk::LocalAdDataProcessing::Instance();
    struct Case
    {
        int age;
        bool restricted;
    };
    // Ages 1 to 15 count as restricted and 16 does not. An age of 0 means that none is known, and
    // is not restricted. The unrestricted cases come last, so they also show that the flag is
    // cleared again after having been set.
    for (const Case c : {Case{14, true}, Case{1, true}, Case{15, true}, Case{0, false}, Case{16, false}})
    {
        user->Age = c.age;
        AdManager::UpdateMaxUserId();
        EXPECT_EQ(Mediation().AgeRestrictedUser(), c.restricted) << c.age;
    }
    EXPECT_EQ(Mediation().UserId(), "oat-7");
    EXPECT_FALSE(Mediation().DoNotSell());
    EXPECT_EQ(processing.Options(), (std::vector<std::string>{""}));
    EXPECT_FALSE(processing.CountryCode());

    // The opt-out must reach both receivers: the mediation's own flag and the data processing
    // options, which now also carry the country code that was unset before.
    user->DoNotSell = true;
    AdManager::UpdateMaxUserId();
    EXPECT_TRUE(Mediation().DoNotSell());
    EXPECT_EQ(processing.Options(), (std::vector<std::string>{"LDU"}));
    EXPECT_EQ(processing.CountryCode(), 1);
    EXPECT_EQ(processing.StateCode(), 1000);
    AdManager::UpdateUserData();
    // The user has a Gmt and, after the loop, an age of 16, yet none of it goes to the exchange
    // for this mini-registered user who has opted out.
    EXPECT_EQ(ExchangeUserData(), (std::vector<std::string>{"", "", "", ""}));

    // No user at all: the guest id, nothing restricted.
    qor::QorUserService::User = nullptr;
    qor::Tracker::DeviceId = "device-5";
    AdManager::UpdateMaxUserId();
    EXPECT_EQ(Mediation().UserId(), "GUEST_device-5");
    // The last user's age was 16, which left the flag off already; having no user must not turn it
    // on.
    EXPECT_FALSE(Mediation().AgeRestrictedUser());
    AdManager::UpdateUserData();
    EXPECT_EQ(ExchangeUserData(), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(AdSdkStartTest, ExchangeTargetingOfRegisteredGuestAndIncompleteUsers)
{
    auto user = SetUser(Qor::UserRegLevels::FULL_REG_SILVER);
    user->Age = 33;
    user->Gender = "f";
    // The spaces around "news" and the tab before "music" are there to be trimmed: the exchange
    // gets "sports,news,music", and the gender "f" goes out as "F".
    user->Segments = "sports, news ,\tmusic";
    AdManager::UpdateUserData();
    EXPECT_EQ(ExchangeUserData(), (std::vector<std::string>{"gmt-secret-42", "33", "F", "sports,news,music"}));

    // No age, gender or segments: empty texts.
    user->Age = 0;
    user->Gender.clear();
    user->Segments.clear();
    AdManager::UpdateUserData();
    EXPECT_EQ(ExchangeUserData(), (std::vector<std::string>{"gmt-secret-42", "", "", ""}));

    // SetUser installs a new user object, so the `user` pointer above no longer refers to the
    // current one. The guest has a Gmt as well, but it is not sent.
    SetUser(Qor::UserRegLevels::Guest);
    AdManager::UpdateUserData();
    EXPECT_EQ(ExchangeUserData(), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(AdSdkStartTest, VersionsDebuggerAndBannersWhichAreTrackedOnly)
{
    Mediation().SetAvailableNetworks({{"Alpha", "1.2"}, {"Beta", "3.4"}});
    // Each network name gets "Version" appended to form its key, so "Alpha" becomes
    // "AlphaVersion".
    EXPECT_EQ(AdManager::MoPubSdkVersionInfo(),
              (std::map<std::string, std::string>{{"AlphaVersion", "1.2"}, {"BetaVersion", "3.4"}}));
    AdManager::ShowMediationManager();
    EXPECT_TRUE(Mediation().Calls().Contains("ShowMediationDebugger"));

    AdManager::AdGroup banners;
    banners.name = "vorbalina_ads";
    AdManager::CacheableAdData slot;
    // Two networks in one slot show how the tracked event lists the whole waterfall: providers and
    // placements are each joined with ", " in slot order.
    slot.networks = {{"", "AppLovin MAX", "max-banner"}, {"", "Other", "other-banner"}};
    banners.bannerCachedAds.push_back(slot);
    AdManager::AdGroup maxGroup;
    maxGroup.name = "vorbalina_ads_max";
    AdManager::AdGroups = {banners, maxGroup};

    engine::LogCapture log;
    settings->logLevel = Qor::DebugLevel::Debug;
    Qor::ShowBannerAd("vorbalina_ads", "Game");
    Qor::ShowBannerAd("vorbalina_ads_max", "Game"); // no banner slot: nothing
    Qor::HideBannerAd("vorbalina_ads");             // not loaded: nothing
    // A single entry proves that the second call tracked nothing. The event is read from the queue
    // because the tracker has not started and still holds it.
    EXPECT_EQ(QueuedEvents("Ad_Attempt"),
              (std::vector<std::string>{"{Type: Banner, Provider: AppLovin MAX, Other, "
                                        "PlacementId: max-banner, other-banner, Content: Game}"}));
    EXPECT_TRUE(log.Contains("Skipping Banner ad: max-banner"));
    EXPECT_FALSE(log.Contains("hiding Banner ad"));
    // The attempt is tracked and logged as skipped, but the mediation is asked neither to load nor
    // to show the banner.
    EXPECT_FALSE(Mediation().Calls().Contains("Load"));
    EXPECT_FALSE(Mediation().Calls().Contains("Show"));
}

} // namespace
