/*
 * Checks what the ad manager reports: the text of its queued events, which users get request and
 * response events, and the revenue values handed to two SDKs. A test calls the static tracking
 * functions and then reads the queue or the lists kept by the local SDK classes. Those lists grow
 * with each call, so the helpers search them from the newest entry back. Ad data, configuration,
 * culture and campaign info are shared state, and must be in place before the tracking call that
 * uses them.
 */
#include "tests/framework/ads/AdsFixture.h"

#include "framework/core/Tracker.h"

#include "engine/sdk/LocalAppAnalytics.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

namespace
{

using Format = engine::sdk::IAdMediation::Format;
using Texts = std::vector<std::string>;

class AdAnalyticsTest : public AdsFixture
{
protected:
    // Fills just four fields and leaves the rest at their defaults; the revenue is the one value
    // the tests vary.
    static engine::sdk::AdInfo Info(double revenue)
    {
        engine::sdk::AdInfo info;
        info.adUnitIdentifier = "max-i";
        info.adFormat = "INTER";
        info.networkName = "NetA";
        info.revenue = revenue;
        return info;
    }
    // The values of the last "Ad_Displayed" sent to the attribution SDK.
    static engine::sdk::StringPairs Displayed()
    {
        const auto& sent = engine::sdk::LocalAttribution::Instance().SentEvents();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == "Ad_Displayed")
                return it->values;
        return {};
    }
    static std::string DisplayedValue(const std::string& key)
    {
        for (const auto& [k, v] : Displayed())
            if (k == key)
                return v;
        // A marker instead of an empty text, so that a missing key differs from a key with an
        // empty value.
        return "<none>";
    }
    // The parameters of the last "ad_impression" sent to the app analytics SDK.
    static engine::sdk::Properties Impression()
    {
        // An entry without parameters is passed over and the search goes on to older ones.
        const auto& logged = engine::sdk::LocalAppAnalytics::Instance().LoggedEvents();
        for (auto it = logged.rbegin(); it != logged.rend(); ++it)
            if (it->name == "ad_impression" && it->parameters)
                return *it->parameters;
        return {};
    }
    static bool ImpressionHas(const std::string& key)
    {
        for (const auto& property : Impression())
            if (property.key == key)
                return true;
        return false;
    }
    // Replaces the whole configuration, with no ad groups. Off means that the key is missing, not
    // that it is false.
    void SetTrackRevenue(bool on)
    {
        auto config = std::make_shared<Config>(ConfigOf("[]", on ? R"({"trackAppsFlyerAdRevenue":true})" : "{}"));
        qor::Uninav::ConfigResponse = config;
    }
};

// Request, response and attempt events write PlacementId, while complete and engage events write
// PlacementID. Both spellings are expected, so making them alike would break this test.
TEST_F(AdAnalyticsTest, EventsCarryTheirPropertiesWithBothSpellingsOfThePlacement)
{
    AdManager::TrackAdRequest("Interstitial", "max-i");
    AdManager::TrackAdResponse("Interstitial", "max-i", "ad loaded successfully");
    // A slot with two networks makes one event, not two: names and placements are each joined with
    // a comma, in slot order, giving "AppNexus, AppLovin MAX" and "123, max-i".
    AdManager::TrackAdAttempt("Interstitial", Slot({{"AppNexus", "123"}, {"AppLovin MAX", "max-i"}}), "Game");
    EXPECT_EQ(QueuedEvents("Ad_Request"), (Texts{R"({Type: Interstitial, PlacementId: max-i})"}));
    EXPECT_EQ(QueuedEvents("Ad_Response"),
              (Texts{R"({Type: Interstitial, PlacementId: max-i, ResponseString: ad loaded successfully})"}));
    EXPECT_EQ(QueuedEvents("Ad_Attempt"), (Texts{R"({Type: Interstitial, Provider: AppNexus, AppLovin MAX, )"
                                                 R"(PlacementId: 123, max-i, Content: Game})"}));

    // The whole seconds the ad ran: 65 s gives "65".
    AdManager::SetAdData("Rewarded", "AppLovin MAX", "max-r", "game_hints", engine::DateTime::Now());
    // The ad's start time was taken just before, so this step is its whole run time, and 65.4 s is
    // reported as 65. SetAdData has to come first: type, provider, content and placement are all
    // read from it, which is why the complete event needs no ad info.
    clock->Advance(engine::TimeSpan::FromSeconds(65.4));
    AdManager::TrackAdComplete(nullptr);
    EXPECT_EQ(QueuedEvents("Ad_Complete"), (Texts{R"({Type: Rewarded, Provider: AppLovin MAX, RunTime: 65, )"
                                                  R"(Content: game_hints, PlacementID: max-r})"}));
    const auto info = Info(0.25);
    AdManager::TrackAdEngaged(&info);
    const Texts engaged = QueuedEvents("Ad_Engage");
    ASSERT_EQ(engaged.size(), 1u);
    // rfind with position 0 can match only at the start, so this compares the beginning of the
    // text and leaves the later properties open.
    EXPECT_EQ(engaged[0].rfind(R"({Type: Rewarded, Provider: AppLovin MAX, Content: game_hints, )"
                               R"(PlacementID: max-r, AdUnitIdentifier: max-i)",
                               0),
              0u)
        << engaged[0];
    // Without ad info the start event still lists all nine keys, each as null.
    AdManager::TrackAdStart(nullptr);
    EXPECT_EQ(QueuedEvents("Ad_Start"),
              (Texts{"{AdUnitIdentifier: null, AdFormat: null, NetworkName: null, NetworkPlacement: null, Placement: null, "
                     "CreativeIdentifier: null, Revenue: null, RevenuePrecision: null, DspName: null}"}));
}

// Both runs use a test user, the same groups and the same debug level; only the registration level
// differs. The guest queues nothing and the registered user one event of each kind, so the test
// flag alone is not enough.
TEST_F(AdAnalyticsTest, RequestsAndResponsesAreTrackedOnlyForTheUsersTheConfigurationPicks)
{
    // One range with one network leaves a single load to finish, which is why the counts below can
    // be exactly 1.
    const std::string groups = R"([{"title":"g","InterstitialAd":{"CacheAmount":1,"EnablePreloadOnStart":true,"ranges":[
        {"range_start":1,"range_end":9,"networks":[{"ad_network":"AppLovin MAX","android_placement":"max-i"}]}]}}])";
    SetUser(qor::Qor::UserRegLevels::Guest)->TestUser = true;
    StartAds(groups, R"({"mixPanelDebugLevel":"testOnly"})");
    // The load is completed for the guest too, so the missing response event is not just one that
    // is still pending.
    FinishLoads({{Format::Interstitial, "max-i"}});
    EXPECT_TRUE(QueuedEvents("Ad_Request").empty());
    EXPECT_TRUE(QueuedEvents("Ad_Response").empty());

    NewRun();
    SetUser(qor::Qor::UserRegLevels::FULL_REG_GOLD)->TestUser = true;
    StartAds(groups, R"({"mixPanelDebugLevel":"testOnly"})");
    FinishLoads({{Format::Interstitial, "max-i"}});
    EXPECT_EQ(QueuedEvents("Ad_Request").size(), 1u);
    EXPECT_EQ(QueuedEvents("Ad_Response").size(), 1u);
}

TEST_F(AdAnalyticsTest, RevenueGoesToTheAttributionAndAppAnalyticsSdks)
{
    // A grouping culture: the attribution value stays invariant, ten decimals, no groups.
    engine::Culture::SetCurrent(engine::Culture::Get("de-DE"));
    SetTrackRevenue(true);
    SetUser(qor::Qor::UserRegLevels::Guest);
    AdManager::TrackAdRevenuePaid("max-i", Info(1234.5));
    EXPECT_EQ(QueuedEvents("Ad_Revenue_Paid").size(), 1u);
    // German number format would put a comma before the decimals.
    EXPECT_EQ(DisplayedValue("af_revenue"), "1234.5000000000");
    EXPECT_EQ(DisplayedValue("NetworkName"), "NetA");
    EXPECT_FALSE(ImpressionHas("gmt")); // a guest
    const auto impression = Impression();
    // Needed before the next step, which takes the first seven entries by iterator.
    ASSERT_GE(impression.size(), 7u);
    EXPECT_EQ(engine::sdk::PropertiesText({impression.begin(), impression.begin() + 7}),
              R"({ad_platform: AppLovin, ad_source: NetA, ad_unit_name: max-i, ad_format: INTER, )"
              R"(value: 1234.5, currency: USD, CblCode: )" + settings->appCblCode + R"(})");

    // A negative revenue reports 0.
    AdManager::TrackAdRevenuePaid("max-i", Info(-0.5));
    EXPECT_EQ(DisplayedValue("af_revenue"), "0.0000000000");
    // Index 4 is value, the fifth entry in the order compared above. The negative amount becomes 0
    // for both SDKs.
    EXPECT_EQ(engine::sdk::PropertiesText({Impression().at(4)}), "{value: 0}");

    // Switch off: still sent, without the revenue; a registered user's gmt goes to app analytics only.
    SetTrackRevenue(false);
    SetUser(qor::Qor::UserRegLevels::FULL_REG_GOLD);
    AdManager::TrackAdRevenuePaid("max-i", Info(0.1));
    // The key is gone altogether; it is not sent as 0.
    EXPECT_EQ(DisplayedValue("af_revenue"), "<none>");
    EXPECT_EQ(Displayed().size(), 8u);
    EXPECT_TRUE(ImpressionHas("gmt"));

    // Campaign info without utm content: the last parameter carries the e-mail vendor id.
    qor::Tracker::emailHubCampaignInfo.EmailVendorId = "vendor-9";
    // Only the source is set and the utm content is left alone, so the vendor id appears under the
    // content key.
    qor::Tracker::emailHubCampaignInfo.QorCustomUtmSource = "mail";
    AdManager::TrackAdRevenuePaid("max-i", Info(0.1));
    const auto withCampaign = Impression();
    ASSERT_FALSE(withCampaign.empty());
    EXPECT_EQ(engine::sdk::PropertiesText({withCampaign.back()}), R"({qor_custom_utm_content: vendor-9})");
    // The total is fixed at 23, so an added or dropped parameter fails here although only the last
    // one is compared as text.
    EXPECT_EQ(withCampaign.size(), 8u + 15u);
}

} // namespace
