/*
 * Drives AdManager's cached ad slots through the local mediation and header bidding services,
 * checking which waterfall each slot gets and how loadingIndex and loadedIndex move as loads
 * succeed or fail. Some tests fill AdManager::AdGroups by hand and call UpdateCachedAds; the
 * others pass JSON to StartAds, which also completes the SDK initialisation and so runs the first
 * top-up. Nothing finishes by itself: a test answers the pending bid first and completes the load
 * afterwards, which is what FinishLoads does in that order. The groups are static and the services
 * are single instances, so later steps of a test see what earlier ones left.
 */
#include "tests/framework/ads/AdsFixture.h"

#include "framework/ads/AppNexus.h"

#include <gtest/gtest.h>

namespace
{

using Format = engine::sdk::IAdMediation::Format;
using State = engine::sdk::LocalAdMediation::AdState;

class AdCacheTest : public AdsFixture
{
protected:
    // One interstitial group with the given cache amount, impression and ranges (network, placement).
    static AdManager::AdGroup Interstitials(int cacheAmount, int impression,
                                            std::vector<AdManager::AdImpressionData> ranges)
    {
        AdManager::AdGroup group;
        group.name = "g";
        group.interstitialCacheAmount = cacheAmount;
        group.interstitialImpression = impression;
        group.interstitialAds = std::move(ranges);
        return group;
    }
    // Takes only the front network of each slot, which is enough to tell the waterfalls apart
    // because the ranges here start with different placements. A slot without networks still
    // yields an entry, so positions in the result match positions in the slot list.
    static std::vector<std::string> Placements(const AdManager::SlotList& slots)
    {
        std::vector<std::string> out;
        for (const auto& slot : slots)
            out.push_back(slot.networks.empty() ? "" : slot.networks.front().placementId);
        return out;
    }
};

TEST_F(AdCacheTest, TopUpsChooseEachNewSlotsWaterfallByTheImpressionItWillServe)
{
    // The group is at impression 1 and wants two slots. The first will serve impression 1, inside
    // 1..1, and gets "a"; the second will serve impression 2, inside 2..5, and gets "b".
    AdManager::AdGroups = {Interstitials(2, 1, {{1, 1, {{"A", "a"}}}, {2, 5, {{"B", "b"}}}})};
    AdManager::UpdateCachedAds("Game");
    EXPECT_EQ(Placements(AdManager::AdGroups[0].interstitialCachedAds), (std::vector<std::string>{"a", "b"}));
    // Networks nobody serves: asked of no one, the slot waits at them.
    EXPECT_EQ(AdManager::AdGroups[0].interstitialCachedAds[0].loadingIndex, 0);
    EXPECT_FALSE(Mediation().Calls().Contains("Load"));

    // Past every range: the last range's waterfall. A full list adds nothing.
    AdManager::AdGroups = {Interstitials(1, 9, {{1, 3, {{"A", "a"}}}, {4, 6, {{"B", "b"}}}})};
    AdManager::UpdateCachedAds("Game");
    // The repeated call compares the wanted amount with what is already cached: one slot against
    // an amount of 1 leaves nothing to add.
    AdManager::UpdateCachedAds("Game");
    EXPECT_EQ(Placements(AdManager::AdGroups[0].interstitialCachedAds), (std::vector<std::string>{"b"}));

    // A banner slot is made from the banner ranges and never requested.
    AdManager::AdGroup banners;
    banners.name = "vorbalina_ads";
    banners.bannerCacheAmount = 1;
    banners.bannerAds = {{1, 10, {{"AppLovin MAX", "max-banner"}}}};
    AdManager::AdGroups = {banners};
    AdManager::UpdateCachedAds("Game");
    EXPECT_EQ(Placements(AdManager::AdGroups[0].bannerCachedAds), (std::vector<std::string>{"max-banner"}));
    EXPECT_FALSE(Mediation().Calls().Contains("Load"));
    EXPECT_FALSE(engine::sdk::LocalHeaderBidding::Instance().Calls().Contains("RequestBid"));
}

TEST_F(AdCacheTest, MediationInterstitialsWaitForPreloadingWhichIsSwitchedOnOnce)
{
    // The entry leaves out EnablePreloadOnStart, which keeps preloading off until the hub switches
    // it on below.
    StartAds(R"([{"title":"g","InterstitialAd":{"CacheAmount":1,"ranges":[{"range_start":1,"range_end":9,
                   "networks":[{"ad_network":"AppLovin MAX","android_placement":"max-i"}]}]}}])");
    ASSERT_FALSE(AdManager::InterstitialPreloadEnabled());
    ASSERT_EQ(AdManager::AdGroups[0].interstitialCachedAds.size(), 1u);
    // The top-up has made the slot but left it idle, so no bid was requested for it.
    EXPECT_TRUE(AdManager::AdGroups[0].interstitialCachedAds[0].IsIdle());
    EXPECT_FALSE(engine::sdk::LocalHeaderBidding::Instance().Calls().Contains("RequestBid"));

    qor::Qor::PreloadFirstInterstitialVideos();
    // By now the slot is already loading, so the repeated call must not ask for a second bid; the
    // count of 1 below depends on that.
    qor::Qor::PreloadFirstInterstitialVideos();
    EXPECT_EQ(AdManager::AdGroups[0].interstitialCachedAds[0].loadingIndex, 0);
    EXPECT_EQ(engine::sdk::LocalHeaderBidding::Instance().Calls().Count("RequestBid"), 1);
}

TEST_F(AdCacheTest, TheFirstLoadOfAKindGoesThroughAHeaderBidAndABidFailureStillLoads)
{
    auto& bidding = engine::sdk::LocalHeaderBidding::Instance();
    StartAds(R"([{"title":"g","InterstitialAd":{"CacheAmount":2,"EnablePreloadOnStart":true,"ranges":[
                   {"range_start":1,"range_end":9,"networks":[{"ad_network":"AppLovin MAX","android_placement":"max-i"}]}]},
                  "RewardedAd":{"CacheAmount":1,"ranges":[
                   {"range_start":1,"range_end":9,"networks":[{"ad_network":"AppLovin MAX","android_placement":"max-r"}]}]}}])");
    // One bid per kind; the second interstitial slot goes straight to the SDK.
    ASSERT_EQ(bidding.PendingBids(), 2);
    // NextPendingRequest looks without removing: these three reads see the same interstitial
    // request, and FailNextBid then answers that one, leaving the rewarded bid for FinishLoads.
    EXPECT_EQ(bidding.NextPendingRequest()->slotUuid, "dummy-aps-interstitial");
    EXPECT_EQ(bidding.NextPendingRequest()->width, 320);
    EXPECT_EQ(bidding.NextPendingRequest()->height, 480);
    EXPECT_EQ(Mediation().Calls().Count("Load"), 1);
    bidding.FailNextBid(-3, "timeout");
    FinishLoads({});
    // One load came from the second interstitial slot before any bid was answered, one follows the
    // failed interstitial bid and one the completed rewarded bid, which makes 3.
    EXPECT_EQ(Mediation().Calls().Count("Load"), 3);
    EXPECT_FALSE(Mediation().LocalExtraParameter(Format::Interstitial, "max-i", "header_bid_error").empty());
    EXPECT_FALSE(Mediation().LocalExtraParameter(Format::Rewarded, "max-r", "header_bid_response").empty());

    // Both interstitial slots wait for the same unit, yet one completed load fills only the first
    // of them; the second keeps loading.
    Mediation().CompleteLoad(Format::Interstitial, "max-i");
    EXPECT_EQ(AdManager::AdGroups[0].interstitialCachedAds[0].loadedIndex, 0);
    EXPECT_EQ(AdManager::AdGroups[0].interstitialCachedAds[1].loadingIndex, 0);
}

TEST_F(AdCacheTest, AnExchangeNetworkIsMarkedForPlayTimeAndTheWaterfallGoesOn)
{
    StartAds(R"([{"title":"g","InterstitialAd":{"CacheAmount":1,"EnablePreloadOnStart":true,"ranges":[
                   {"range_start":1,"range_end":9,"networks":[{"ad_network":"AppNexus","android_placement":"123"},
                                                              {"ad_network":"AppLovin MAX","android_placement":"max-i"}]}]}}])");
    // The reference stays bound to the slot in the list, so the checks below see each later change
    // without fetching it again.
    const auto& slot = AdManager::AdGroups[0].interstitialCachedAds.at(0);
    // The waterfall has AppNexus at index 0 and the mediation at index 1. The walk notes index 0
    // for later and moves on at once, so loadingIndex is already 1.
    EXPECT_EQ(slot.appNexusAndroidIndex, 0);
    EXPECT_EQ(slot.loadingIndex, 1);
    FinishLoads({});
    EXPECT_EQ(Mediation().State(Format::Interstitial, "max-i"), State::Loading);

    // A failed mediation load walks on: no network left, the slot is idle for the next top-up.
    Mediation().FailNextLoad();
    Mediation().CompleteLoad(Format::Interstitial, "max-i");
    EXPECT_TRUE(slot.IsIdle());
}

TEST_F(AdCacheTest, LoadCallbacksMarkTheEarlierGroupsSlotAndIgnoreUnknownUnits)
{
    // A cache amount of 0 keeps the top-up in StartAds from adding slots, so the two pushed below
    // remain the only ones.
    AdManager::AdGroups = {Interstitials(0, 1, {}), Interstitials(0, 1, {})};
    for (auto& group : AdManager::AdGroups)
    {
        group.interstitialCachedAds.push_back(Slot({{"AppLovin MAX", "shared"}}));
        // No load was requested for these slots, so the loading state is set by hand for the
        // callback to find.
        group.interstitialCachedAds.back().loadingIndex = 0;
    }
    StartAds("[]"); // the callbacks subscribed; the two groups stay
    Mediation().FireLoaded(Format::Interstitial, "shared");
    EXPECT_EQ(AdManager::AdGroups[0].interstitialCachedAds[0].loadedIndex, 0);
    EXPECT_EQ(AdManager::AdGroups[1].interstitialCachedAds[0].loadingIndex, 0);

    Mediation().FireLoaded(Format::Interstitial, "unknown");
    // A failure for a unit that no slot holds must not move a waiting slot on or make it idle,
    // hence the unchanged index of the second group.
    Mediation().FireLoadFailed(Format::Interstitial, "unknown", {1, "x"});
    EXPECT_EQ(AdManager::AdGroups[1].interstitialCachedAds[0].loadingIndex, 0);
    EXPECT_EQ(AdManager::AdGroups[1].interstitialCachedAds[0].loadedIndex, -1);
}

TEST_F(AdCacheTest, AFailedRewardedLoadLeavesTheSlotIdleForTheNextTopUp)
{
    StartAds(R"([{"title":"g","RewardedAd":{"CacheAmount":1,"NonTokenReward":1,"PlayLimit":5,"NonTokenDeclineLimit":3,
                   "ranges":[{"range_start":1,"range_end":9,"networks":[{"ad_network":"AppLovin MAX","android_placement":"max-r"}]}]}}])");
    Mediation().FailNextLoad();
    // The pending bid is answered first because the mediation load starts only after it;
    // completing the unit then delivers the prepared failure.
    FinishLoads({{Format::Rewarded, "max-r"}});
    const auto& slot = AdManager::AdGroups[0].rewardedCachedAds.at(0);
    EXPECT_TRUE(slot.IsIdle());
    // With no loaded slot to offer, the query answers -1.
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", false, false), -1);

    // The amount of 1 is already met, so the top-up retries the idle slot instead of adding
    // another. That also keeps the reference taken above valid, since the list does not grow.
    AdManager::UpdateCachedAds("Game");
    FinishLoads({{Format::Rewarded, "max-r"}});
    EXPECT_EQ(slot.loadedIndex, 0);
    EXPECT_EQ(AdManager::GetNextRewardedVideo("g", "", false, false), 1);
}

} // namespace
