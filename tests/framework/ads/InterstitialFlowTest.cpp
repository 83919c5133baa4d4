/*
 * Drives interstitial ads from the play request to their outcome. A request records "muted", takes
 * the front cached slot of the group and shows its loaded network, and then waits for a dismissal,
 * a display failure or the 5-second timer, whichever comes first. Slots that are still loading are
 * checked once a second until the load time-out, and an AppNexus entry is asked at play time
 * through the plugin. The fixture's outcomes list collects these words in order, and the tests
 * mostly compare it whole, so a second or misplaced outcome shows up. Loads, callbacks and time
 * move only when a test moves them.
 */
#include "tests/framework/ads/AdsFixture.h"

#include "framework/ads/AppNexus.h"
#include "framework/ads/AppNexusManager.h"

#include "engine/access/ScreenReader.h"

#include <gtest/gtest.h>

namespace
{

using Format = engine::sdk::IAdMediation::Format;
using Calls = std::vector<std::string>;
using qor::Objects::Controllers::AppNexus::AppNexus;
using qor::Objects::Controllers::AppNexus::AppNexusManager;

// One interstitial group "g" whose single range has these networks (JSON list text).
std::string GroupJson(const std::string& networks, int cacheAmount = 1, const std::string& extra = "")
{
    // The extra text goes in front of "InterstitialAd" unchanged, so it must bring its own
    // trailing comma, as "RewardedAd":{}, does further down.
    return R"([{"title":"g",)" + extra + R"("InterstitialAd":{"CacheAmount":)" + std::to_string(cacheAmount) +
           R"(,"EnablePreloadOnStart":true,"ranges":[{"range_start":1,"range_end":99,"networks":)" + networks +
           "}]}}]";
}

const std::string kMax = R"([{"ad_network":"AppLovin MAX","android_placement":"max-i"}])";

class InterstitialFlowTest : public AdsFixture
{
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        RecordOutcomes();
    }

    // Started with the front slot loaded.
    void StartLoaded(const std::string& groups = GroupJson(kMax), const std::string& appParams = "{}")
    {
        StartAds(groups, appParams);
        FinishLoads({{Format::Interstitial, "max-i"}});
        // A loaded index of 0 or more names the network that has loaded; -1 would mean none. A
        // failing ASSERT leaves this helper but not the calling test.
        ASSERT_GE(G().interstitialCachedAds.at(0).loadedIndex, 0);
        outcomes.clear();
    }
    static AdManager::AdGroup& G() { return AdManager::AdGroups.at(0); }
    static int Shows() { return Mediation().Calls().Count("Show"); }
    // Exchange ads go through the plugin's ShowBannerAd even for an interstitial, so they are
    // counted here and never in Shows().
    static int PluginShows()
    {
        int count = 0;
        for (const auto& call : Bridge().Calls().Calls())
            if (call.name == "CallStatic" && call.args.size() >= 2 && call.args[1] == "ShowBannerAd")
                ++count;
        return count;
    }
};

TEST_F(InterstitialFlowTest, ALoadedAdPlaysAtOnceAndItsDismissalCompletesTheFlow)
{
    StartLoaded();
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "LevelGame_Interstitial_1");
    EXPECT_EQ(outcomes, (Calls{"muted"}));
    const auto* show = Mediation().Calls().Last("Show");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->args, (Calls{"Interstitial", "max-i", "LevelGame_Interstitial_1"}));
    // The count moves from 1 to 2 when the ad is shown, before it is dismissed, and the stored
    // entry follows at once. An app closed during the ad would still find the impression counted.
    EXPECT_EQ(G().interstitialImpression, 2);
    EXPECT_EQ(qor::Utils::QorDataManager::GetStoredData().adImpressionCounts.at(0).interstitialImpression, 2);
    EXPECT_EQ(AdManager::AdTrackingData.Content, "Game");

    // On screen: the 5-second timer stays silent and the dismissal ends the ad.
    Mediation().FireDisplayed(Format::Interstitial, "max-i");
    // Six seconds go past the 5-second limit. The displayed callback came first, so the timer must
    // not end an ad that the user is still watching.
    Seconds(6);
    EXPECT_EQ(outcomes, (Calls{"muted"}));
    Mediation().FireHidden(Format::Interstitial, "max-i");
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "complete"}));
    // Refilled for the next one.
    ASSERT_EQ(G().interstitialCachedAds.size(), 1u);
    // Loading index 0 means that the new slot has already begun to load its first network, with no
    // further call from the game.
    EXPECT_EQ(G().interstitialCachedAds[0].loadingIndex, 0);
    EXPECT_TRUE(AdManager::Placement().empty());
}

TEST_F(InterstitialFlowTest, ShortcutsThatPlayNothing)
{
    StartLoaded(GroupJson(kMax, 1, R"("RewardedAd":{},)"));
    // Nothing to play: complete at once, without music.
    qor::Qor::PlayInterstitialVideo("g", "Game", 0, "p");
    EXPECT_EQ(outcomes, (Calls{"complete"}));

    // Screen-reader users: complete at once.
    outcomes.clear();
    engine::access::ScreenReader::Instance().SetEnabled(true);
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "p");
    // The reader is a shared instance, so it is switched off before the next cases; otherwise they
    // would take the screen-reader path and complete at once.
    engine::access::ScreenReader::Instance().SetEnabled(false);
    EXPECT_EQ(outcomes, (Calls{"complete"}));

    // No token-exchange group: failed at once, without music.
    outcomes.clear();
    AdManager::PlayTokenExchangeInterstitialVideo("TokenExchange");
    EXPECT_EQ(outcomes, (Calls{"failed"}));

    // No group of that name: muted, then the ad counts as not completed.
    outcomes.clear();
    qor::Qor::PlayInterstitialVideo("nowhere", "Game", 1, "p");
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "failed"}));
    // Covers all four cases above: whatever their outcome, none of them reached the mediation
    // layer.
    EXPECT_EQ(Shows(), 0);
}

TEST_F(InterstitialFlowTest, ASlotStillLoadingIsShownAfterTheCheckThatFindsItLoaded)
{
    StartAds(GroupJson(kMax));
    // Runs the pending bids until none is left. The mediation load stays open after that, which is
    // the state this test needs.
    while (engine::sdk::LocalHeaderBidding::Instance().CompleteNextBid())
    {
    }
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "p");
    // The checks fall at 1, 2 and 3 seconds. The load finishes at 2.5 s, just after the second
    // check, so nothing is shown at 2.9 s and the ad appears by 3.1 s. Finishing the load does not
    // trigger the show by itself.
    Seconds(2.5);
    Mediation().CompleteLoad(Format::Interstitial, "max-i");
    EXPECT_EQ(Shows(), 0);
    Seconds(0.4);
    EXPECT_EQ(Shows(), 0);
    Seconds(0.2); // the third 1-second check
    EXPECT_EQ(Shows(), 1);
}

TEST_F(InterstitialFlowTest, NothingLoadedWithinTheTimeOutSkipsTheSlot)
{
    StartAds(GroupJson(kMax), R"({"adLoadTimeout":0})");
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "p");
    // With a time-out of 0 there is no waiting: the whole outcome is there when the play call
    // returns, without any time passing.
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "failed"}));
    EXPECT_EQ(Shows(), 0);
    // A skipped slot still uses up its impression, in the group and in the stored entry alike,
    // although nothing was shown.
    EXPECT_EQ(G().interstitialImpression, 2);
    EXPECT_EQ(qor::Utils::QorDataManager::GetStoredData().adImpressionCounts.at(0).interstitialImpression, 2);
}

TEST_F(InterstitialFlowTest, TwoAdsTheFirstSkippedTheSecondDismissedGiveOneOutcome)
{
    // Cache amount 2: the first slot (impression 1) waits for "max-a", the second for "max-b".
    StartAds(R"([{"title":"g","InterstitialAd":{"CacheAmount":2,"EnablePreloadOnStart":true,"ranges":[
                   {"range_start":1,"range_end":1,"networks":[{"ad_network":"AppLovin MAX","android_placement":"max-a"}]},
                   {"range_start":2,"range_end":99,"networks":[{"ad_network":"AppLovin MAX","android_placement":"max-b"}]}]}}])",
             R"({"adLoadTimeout":0})");
    // Just the second slot gets its ad; "max-a" stays unloaded, so the first ad of the request is
    // skipped under the zero time-out.
    FinishLoads({{Format::Interstitial, "max-b"}});
    outcomes.clear();
    qor::Qor::PlayInterstitialVideo("g", "Challenge", 2, "p");
    const auto* show = Mediation().Calls().Last("Show");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->args.at(1), "max-b");
    ASSERT_TRUE(Mediation().CompleteShow(Format::Interstitial, "max-b"));
    // Two ads give two "muted" entries but one ending. The skipped first ad reports neither
    // "unmuted" nor "failed", and the second one's dismissal decides the request.
    EXPECT_EQ(outcomes, (Calls{"muted", "muted", "unmuted", "complete"}));
    // Both ads count, the skipped one too: 1 + 2 = 3.
    EXPECT_EQ(G().interstitialImpression, 3);
}

TEST_F(InterstitialFlowTest, AGroupWithoutACacheMakesItsSlotAtPlayTime)
{
    StartAds(GroupJson(kMax, 0));
    EXPECT_TRUE(G().interstitialCachedAds.empty());
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "p");
    ASSERT_EQ(G().interstitialCachedAds.size(), 1u);
    // The cache amount of 0 left the list empty until now; the play request itself adds the slot
    // and starts its load. Once that load finishes, the first 1-second check shows the ad.
    EXPECT_EQ(G().interstitialCachedAds[0].loadingIndex, 0);
    FinishLoads({{Format::Interstitial, "max-i"}});
    Seconds(1.1);
    EXPECT_EQ(Shows(), 1);
}

TEST_F(InterstitialFlowTest, AnExchangeFrontIsAskedAtPlayTimeAndItsFailurePlaysTheMediationAd)
{
    StartLoaded(GroupJson(R"([{"ad_network":"AppNexus","android_placement":"123"},
                          {"ad_network":"AppLovin MAX","android_placement":"max-i"}])"));
    // Index 1 is the mediation network, the second in the list. The exchange entry in front of it
    // is not loaded ahead but is still the first to be tried at play time.
    ASSERT_EQ(G().interstitialCachedAds[0].loadedIndex, 1);
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "p");
    EXPECT_EQ(PluginShows(), 1);
    EXPECT_EQ(Shows(), 0);
    // The id in front of the separator matches the placement that was asked for, so the failure
    // moves on to the loaded mediation ad within the same call, without a timer step.
    ASSERT_TRUE(Bridge().SendMessage(AppNexusManager::kObjectName, "AndroidRequestFailed", "123::no fill"));
    EXPECT_EQ(Shows(), 1);
    ASSERT_TRUE(Mediation().CompleteShow(Format::Interstitial, "max-i"));
    // Going from the exchange to the mediation ad records "muted" a second time, but the pair of
    // "unmuted" and "complete" comes once, at the very end.
    EXPECT_EQ(outcomes, (Calls{"muted", "muted", "unmuted", "complete"}));

    // The exchange delivering its ad ends the flow as completed.
    FinishLoads({{Format::Interstitial, "max-i"}});
    outcomes.clear();
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "p");
    // No dismissal follows here: the loaded message alone ends the flow.
    ASSERT_TRUE(Bridge().SendMessage(AppNexusManager::kObjectName, "AndroidAdLoaded", "123"));
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "complete"}));
}

TEST_F(InterstitialFlowTest, ANonNumericExchangePlacementEndsTheAdOnce)
{
    StartLoaded(GroupJson(R"([{"ad_network":"AppNexus","android_placement":"abc"},
                          {"ad_network":"AppLovin MAX","android_placement":"max-i"}])"));
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "p");
    // The placement "abc" is refused before any plugin call. That ends the ad as failed, even
    // though the mediation network behind it is loaded.
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "failed"}));
    EXPECT_EQ(PluginShows(), 0);
    // Goes past the 5-second timer to show that it does not add a second failure.
    Seconds(6);
    EXPECT_EQ(outcomes.size(), 3u);
}

TEST_F(InterstitialFlowTest, EachAdHasOneOutcomeWhateverArrivesLate)
{
    StartLoaded();
    // Never on screen: the timer ends it after 5 s; the late dismissal changes nothing.
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "p");
    // 4.9 s is just short of the limit and the next 0.2 s passes it, which pins the timer to 5
    // seconds from the request.
    Seconds(4.9);
    EXPECT_EQ(outcomes, (Calls{"muted"}));
    Seconds(0.2);
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "failed"}));
    Mediation().FireDisplayed(Format::Interstitial, "max-i");
    Mediation().FireHidden(Format::Interstitial, "max-i");
    EXPECT_EQ(outcomes.size(), 3u);

    // A display failure ends it at once; the timer afterwards has nothing to do.
    FinishLoads({{Format::Interstitial, "max-i"}});
    outcomes.clear();
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "p");
    // Ends the ad without waiting for the timer. The outcome list must read the same as after a
    // time-out.
    Mediation().FireDisplayFailed(Format::Interstitial, "max-i", {3, "no show"});
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "failed"}));
    Seconds(6);
    EXPECT_EQ(outcomes.size(), 3u);

    // Callbacks of units no ad is waiting for change nothing.
    FinishLoads({{Format::Interstitial, "max-i"}});
    outcomes.clear();
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "p");
    Mediation().FireHidden(Format::Interstitial, "unknown");
    Mediation().FireDisplayFailed(Format::Interstitial, "unknown", {3, "x"});
    EXPECT_EQ(outcomes, (Calls{"muted"}));
    // The ad was still waiting after the two foreign callbacks, so its own dismissal can complete
    // it normally.
    ASSERT_TRUE(Mediation().CompleteShow(Format::Interstitial, "max-i"));
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "complete"}));
}

} // namespace
