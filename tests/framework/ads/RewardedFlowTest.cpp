/*
 * Covers rewarded ads: whether one is offered, how a shown one ends, and what testers who skip ads
 * get instead. GetNextRewardedVideo returns the reward for an offer or -1, and PlayRewardedVideo
 * then shows the front cached ad. The ad ends by closing, by a display failure or by a 3-second
 * timer that counts an ad never seen on screen as earned. The order of the outcome words tells
 * these paths apart, since a close reports its result before "unmuted" and the other two report it
 * after.
 */
#include "tests/framework/ads/AdsFixture.h"

#include "framework/ads/SkipAdPopup.h"

#include "engine/access/ScreenReader.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace
{

using Format = engine::sdk::IAdMediation::Format;
using Calls = std::vector<std::string>;
using qor::Objects::Controllers::AdManager::SkipAdPopup;

// The tests push against these numbers: rewards of 25 tokens or 2 of the other kind, a play limit
// of 3, and decline limits of 2 for token and 5 for non-token offers. The interstitial part is
// there for the test that mixes both ad types.
constexpr const char* kGroups = R"([{"title":"g",
    "InterstitialAd":{"CacheAmount":1,"EnablePreloadOnStart":true,"ranges":[{"range_start":1,"range_end":99,
       "networks":[{"ad_network":"AppLovin MAX","android_placement":"max-i"}]}]},
    "RewardedAd":{"CacheAmount":1,"TokenReward":25,"NonTokenReward":2,"PlayLimit":3,"TokenDeclineLimit":2,
       "NonTokenDeclineLimit":5,"ranges":[{"range_start":1,"range_end":99,
       "networks":[{"ad_network":"AppLovin MAX","android_placement":"max-r"}]}]}}])";

class RewardedFlowTest : public AdsFixture
{
protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        // Both ads are loaded before a test begins, because an offer depends on a loaded rewarded
        // ad. Outcomes are recorded from the end of the set-up.
        StartAds(kGroups);
        FinishLoads({{Format::Rewarded, "max-r"}, {Format::Interstitial, "max-i"}});
        ASSERT_EQ(Group("g")->rewardedCachedAds.at(0).loadedIndex, 0);
        RecordOutcomes();
    }
    static AdManager::AdGroup& G() { return AdManager::AdGroups.at(0); }
};

TEST_F(RewardedFlowTest, GetNextRewardedVideoByItsSteps)
{
    // The third argument chooses the kind of reward, true for tokens, and the fourth bypasses the
    // decline limit. An unknown group gives -1, the same answer as a refused offer.
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", true, false), 25);
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", false, false), 2);
    EXPECT_EQ(AdManager::GetNextRewardedVideo("nowhere", "", false, false), -1);

    // Limits bypassed: 12 declines are still offered (0 against 10).
    G().rewardedNonTokenDecline = 12;
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", false, true), 2);
    // Without the bypass the same 12 declines are over the limit of 5. The count goes back to 0
    // afterwards, so that the next step tests its own limit alone.
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", false, false), -1);
    G().rewardedNonTokenDecline = 0;

    // The token decline limit blocks token offers only.
    G().rewardedTokenDecline = 2;
    // Two declines against a limit of 2 already block the offer, so the limit is the first count
    // refused and not the last one allowed.
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", true, false), -1);
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", false, false), 2);
    G().rewardedTokenDecline = 0;

    // The play limit holds even when bypassing.
    G().rewardedImpression = 4;
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", false, true), -1);
    G().rewardedImpression = 1;

    // No reward of that kind, or not loaded yet.
    G().rewardedTokenReward = -1;
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", true, false), -1);
    G().rewardedCachedAds.front().loadedIndex = -1;
    // Puts the slot in the state of a load in progress: a network is being tried but none is
    // ready.
    G().rewardedCachedAds.front().loadingIndex = 0;
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", false, false), -1);

    // Screen-reader users: no token offers; the non-token reward even without a loaded ad.
    engine::access::ScreenReader::Instance().SetEnabled(true);
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", true, false), -1);
    // The slot is still the unloaded one from the step above, so the 2 cannot come from a ready
    // ad.
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", false, false), 2);
    qor::Qor::PlayRewardedVideo("g", "game_hints", "p");
    EXPECT_EQ(outcomes, (Calls{"complete"}));
    engine::access::ScreenReader::Instance().SetEnabled(false);
}

TEST_F(RewardedFlowTest, RewardThenCloseCompletesUnmutesAndRefills)
{
    qor::Qor::PlayRewardedVideo("g", "game_hints", "LevelGame_Rewarded_1");
    EXPECT_EQ(outcomes, (Calls{"muted"}));
    const auto* show = Mediation().Calls().Last("Show");
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->args, (Calls{"Rewarded", "max-r", "LevelGame_Rewarded_1"}));
    // The slot leaves the cache as soon as its ad is shown and is replaced after the ad has ended.
    // With no ad to show, the slot stays, as a later test checks.
    EXPECT_TRUE(G().rewardedCachedAds.empty());
    EXPECT_EQ(G().rewardedImpression, 2);
    EXPECT_EQ(qor::Utils::QorDataManager::GetStoredData().adImpressionCounts.at(0).rewardedImpression, 2);

    ASSERT_TRUE(Mediation().CompleteShow(Format::Rewarded, "max-r"));
    // The reward is reported before the sound comes back, because the close settles the result
    // first.
    EXPECT_EQ(outcomes, (Calls{"muted", "complete", "unmuted"}));
    ASSERT_EQ(G().rewardedCachedAds.size(), 1u); // refilled
    EXPECT_EQ(G().rewardedCachedAds[0].loadingIndex, 0);
    Seconds(4);
    EXPECT_EQ(outcomes.size(), 3u); // the timer has nothing left to do
}

TEST_F(RewardedFlowTest, CloseWithoutRewardFailsAndALateCloseAfterTheTimerChangesNothing)
{
    qor::Qor::PlayRewardedVideo("g", "game_hints", "p");
    Mediation().FireDisplayed(Format::Rewarded, "max-r");
    // Closed with no reward callback in between, which alone makes the difference between "failed"
    // and "complete".
    Mediation().FireHidden(Format::Rewarded, "max-r");
    EXPECT_EQ(outcomes, (Calls{"muted", "failed", "unmuted"}));

    // Never on screen: after three seconds the timer counts it as earned; a late close then does nothing.
    FinishLoads({{Format::Rewarded, "max-r"}});
    outcomes.clear();
    qor::Qor::PlayRewardedVideo("g", "game_hints", "p");
    Seconds(2.9);
    EXPECT_EQ(outcomes, (Calls{"muted"}));
    Seconds(0.2);
    // Here "unmuted" comes first, unlike after a close. The player gets the reward although the ad
    // never reported being on screen.
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "complete"}));
    // Both callbacks arrive after the timer has settled the ad, so neither may pay out again or
    // turn the result into a failure.
    Mediation().FireRewardReceived("max-r");
    Mediation().FireHidden(Format::Rewarded, "max-r");
    EXPECT_EQ(outcomes.size(), 3u);
}

TEST_F(RewardedFlowTest, ADisplayFailureFailsOnceAndTheTimerStaysSilent)
{
    qor::Qor::PlayRewardedVideo("g", "game_hints", "p");
    Mediation().FireDisplayFailed(Format::Rewarded, "max-r", {5, "no fill"});
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "failed"}));
    // Past the 3-second mark. The timer would have added "complete", so a fourth entry would mean
    // a failed ad had also paid out.
    Seconds(4);
    EXPECT_EQ(outcomes.size(), 3u);
}

TEST_F(RewardedFlowTest, AnEarlierShownInterstitialDoesNotSilenceTheRewardedTimer)
{
    // An interstitial reports being on screen and never closes before its timer.
    qor::Qor::PlayInterstitialVideo("g", "Game", 1, "i");
    Mediation().FireDisplayed(Format::Interstitial, "max-i");
    // Passes the interstitial's 5-second timer while the ad still counts as being on screen.
    Seconds(6);
    outcomes.clear();
    qor::Qor::PlayRewardedVideo("g", "game_hints", "p");
    // If the displayed state of the interstitial carried over, the rewarded timer would take its
    // own ad as visible and stay silent, leaving "muted" as the sole entry.
    Seconds(3.1);
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "complete"}));
}

TEST_F(RewardedFlowTest, NoLoadedAdFailsAndKeepsTheSlotAndDeclinesAreStored)
{
    G().rewardedCachedAds.front().loadedIndex = -1;
    qor::Qor::PlayRewardedVideo("g", "game_hints", "p");
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "failed"}));
    EXPECT_EQ(G().rewardedCachedAds.size(), 1u);
    // Unlike a skipped interstitial, a rewarded ad that could not be shown does not use up an
    // impression: the count stays at 1.
    EXPECT_EQ(G().rewardedImpression, 1);
    EXPECT_FALSE(Mediation().Calls().Contains("Show"));

    outcomes.clear();
    qor::Qor::PlayRewardedVideo("nowhere", "game_hints", "p");
    EXPECT_EQ(outcomes, (Calls{"muted", "unmuted", "failed"}));

    qor::Qor::DeclineRewardedAd("g", "Game", true);
    // The decline goes to the group in memory, which the next offer is checked against, and to the
    // stored entry, which the next run reads.
    EXPECT_EQ(G().rewardedTokenDecline, 1);
    EXPECT_EQ(qor::Utils::QorDataManager::GetStoredData().adImpressionCounts.at(0).rewardedTokenDecline, 1);
}

TEST_F(RewardedFlowTest, TestersWhoSkipAdsGetTheNoticeAndTheOutcomeOnClose)
{
    MakeService<qor::Uninav>("Uninav");
    auto user = SetUser(qor::Qor::UserRegLevels::FULL_REG_GOLD);
    user->TestUser = true;
    // The switch works together with the test flag on the user; the end of this test clears the
    // flag alone, and ads play again.
    qor::Utils::QorDataManager::Ud.SkipAds = true;
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", true, false), 25);

    qor::Qor::PlayRewardedVideo("g", "game_hints", "p");
    ASSERT_TRUE(SkipAdPopup::Latest);
    EXPECT_EQ(SkipAdPopup::Latest->adTypeLabel->Text(), "Rewarded Video");
    EXPECT_EQ(SkipAdPopup::Latest->adCountLabel->Text(), "Ad Count: 1");
    SkipAdPopup::Latest->closeButton->Press();
    // The outcome follows the closing animation and not the press itself, so time has to pass
    // before the check.
    Seconds(0.3);
    EXPECT_EQ(outcomes, (Calls{"complete"}));

    outcomes.clear();
    qor::Qor::PlayInterstitialVideo("g", "Game", 2, "i");
    EXPECT_EQ(SkipAdPopup::Latest->adTypeLabel->Text(), "Interstitial Ad");
    // Two requested ads share one notice that carries the count, and closing it gives a single
    // outcome.
    EXPECT_EQ(SkipAdPopup::Latest->adCountLabel->Text(), "Ad Count: 2");
    // The handler assigned before the request answers, whatever is assigned meanwhile.
    Calls later;
    // Replaced between the request and the close. The notice must answer to the handler it was
    // opened with, so this one stays unused.
    qor::Qor::AdCompleteEvent = [&later] { later.push_back("later"); };
    SkipAdPopup::Latest->closeButton->Press();
    Seconds(0.3);
    EXPECT_EQ(outcomes, (Calls{"complete"}));
    EXPECT_TRUE(later.empty());
    EXPECT_FALSE(Mediation().Calls().Contains("Show"));

    // Without the test flag the switch plays ads.
    user->TestUser = false;
    // The complete handler was replaced above, so the recording ones are put back before the last
    // request.
    RecordOutcomes();
    outcomes.clear();
    qor::Qor::PlayRewardedVideo("g", "game_hints", "p");
    EXPECT_TRUE(Mediation().Calls().Contains("Show"));
    EXPECT_EQ(outcomes, (Calls{"muted"}));
}

} // namespace
