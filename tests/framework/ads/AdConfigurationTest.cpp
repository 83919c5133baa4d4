/*
 * Checks how AdManager::Init turns a parsed server configuration into AdGroups and a few static
 * settings, such as the preload switch and the daily doubler title. ConfigOf parses the JSON
 * texts, Init copies ordinary entries with their ranges and builds ready slots for test entries,
 * and the assertions read the static results. Init acts once per run, so a test that needs a
 * second configuration to count calls NewRun in between. In ordinary groups slots appear only with
 * a top-up, which follows the SDK initialisation or a direct UpdateCachedAds call.
 */
#include "tests/framework/ads/AdsFixture.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace
{

using qor::Qor;

// Adds nothing to the fixture; the separate type gives these tests their own suite name.
class AdConfigurationTest : public AdsFixture
{
};

TEST_F(AdConfigurationTest, InitActsOnceWithTheFirstConfiguration)
{
    AdManager::Init(ConfigOf(GameGroups(), R"({"mixPanelDebugLevel":"allUser"})"));
    ASSERT_EQ(AdManager::AdGroups.size(), 2u);
    // Both of the game's groups carry EnablePreloadOnStart, even the banner group, whose
    // interstitial part holds nothing else. A single ordinary entry without the flag would turn
    // preloading off.
    EXPECT_TRUE(AdManager::InterstitialPreloadEnabled());

    // This configuration differs from the first in its number of groups, title, preload flag and
    // debug level, so any part of it that were applied would show in the checks below.
    AdManager::Init(ConfigOf(R"([{"title":"other","InterstitialAd":{"EnablePreloadOnStart":false}}])",
                             R"({"mixPanelDebugLevel":"testOnly"})"));
    ASSERT_EQ(AdManager::AdGroups.size(), 2u);
    EXPECT_EQ(AdManager::AdGroups[0].name, "vorbalina_ads_max");
    EXPECT_EQ(AdManager::MixPanelDebugLevel(), "allUser");
    EXPECT_TRUE(AdManager::InterstitialPreloadEnabled());
    EXPECT_EQ(Mediation().Calls().Count("Initialize"), 1);
}

TEST_F(AdConfigurationTest, GroupsCopyTheEntriesFieldsRangesAndWaterfallsInOrder)
{
    AdManager::Init(ConfigOf(R"([
        {"title":"first","InterstitialAd":{"CacheAmount":2,"TokenExchange":true,"ranges":[
            {"range_start":1,"range_end":3,"networks":[{"ad_network":"AppNexus","android_placement":"111"},
                                                       {"ad_network":"AppLovin MAX","android_placement":"max-a"}]},
            {"range_start":4,"range_end":9,"networks":[{"ad_network":"AppLovin MAX","android_placement":"max-b"}]}]},
         "RewardedAd":{"CacheAmount":1,"TokenReward":20,"NonTokenReward":2,"PlayLimit":8,"TokenDeclineLimit":3,
                       "NonTokenDeclineLimit":4,"DailyDoubler":true},
         "BannerAd":{"CacheAmount":1}},
        {"title":"TEST_ADS","RewardedAd":{"DailyDoubler":true}}])",
                             R"({"mixPanelDebugLevel":"testOnly"})"));
    ASSERT_EQ(AdManager::AdGroups.size(), 2u);
    const auto& first = AdManager::AdGroups[0];
    EXPECT_EQ(first.name, "first");
    EXPECT_EQ(first.interstitialCacheAmount, 2);
    EXPECT_EQ(first.rewardedCacheAmount, 1);
    EXPECT_EQ(first.bannerCacheAmount, 1);
    EXPECT_EQ(first.rewardedTokenReward, 20);
    EXPECT_EQ(first.rewardedNonTokenReward, 2);
    EXPECT_EQ(first.rewardedPlayLimit, 8);
    EXPECT_EQ(first.rewardedTokenDeclineLimit, 3);
    EXPECT_EQ(first.rewardedNonTokenDeclineLimit, 4);
    // The configuration sends no counters. A new group starts at impression 1 with no declines, so
    // its first ad falls into a range that starts at 1.
    EXPECT_EQ(first.interstitialImpression, 1);
    EXPECT_EQ(first.rewardedTokenDecline, 0);
    ASSERT_EQ(first.interstitialAds.size(), 2u);
    EXPECT_EQ(first.interstitialAds[0].rangeStart, 1);
    EXPECT_EQ(first.interstitialAds[0].rangeEnd, 3);
    ASSERT_EQ(first.interstitialAds[0].networks.size(), 2u);
    EXPECT_EQ(first.interstitialAds[0].networks[0].network, "AppNexus");
    EXPECT_EQ(first.interstitialAds[0].networks[1].placementId, "max-a");
    EXPECT_EQ(first.interstitialAds[1].networks[0].placementId, "max-b");
    EXPECT_TRUE(first.interstitialCachedAds.empty()); // slots come with the top-ups
    EXPECT_EQ(AdManager::MixPanelDebugLevel(), "testOnly");
    // The title is taken from the entry whose InterstitialAd sets TokenExchange; the second entry
    // does not set it.
    EXPECT_EQ(AdManager::TokenExchangeGroupTitle(), "first");

    // The test marker is case-sensitive: "TEST_ADS" is an ordinary group, and the later doubler wins.
    EXPECT_EQ(AdManager::AdGroups[1].name, "TEST_ADS");
    EXPECT_EQ(AdManager::DailyDoublerGroupTitle, "TEST_ADS");
    // An ordinary entry without preloading keeps the mediation interstitials from preloading.
    EXPECT_FALSE(AdManager::InterstitialPreloadEnabled());
}

TEST_F(AdConfigurationTest, TestEntriesComeFirstEachItsOwnGroupWithSlotsByFieldName)
{
    AdManager::Init(ConfigOf(R"([
        {"title":"ordinary"},
        {"title":"my_test_ads","InterstitialAd":{"AppLovinMAX":3,"AppNexus":7,"ranges":[
            {"range_start":3,"range_end":3,"networks":[{"ad_network":"AppLovin MAX","android_placement":"max-test"}]},
            {"range_start":5,"range_end":5,"networks":[{"ad_network":"AppLovin MAX","android_placement":"unused"}]}]},
         "RewardedAd":{"AppLovinMAX":2,"ranges":[
            {"range_start":3,"range_end":3,"networks":[{"ad_network":"AppLovin MAX","android_placement":"no"}]}]}},
        {"title":"test_ads_2","InterstitialAd":{"AdMob":1,"ranges":[
            {"range_start":1,"range_end":1,"networks":[{"ad_network":"AdMob","android_placement":"admob-1"}]}]}}])"));
    ASSERT_EQ(AdManager::AdGroups.size(), 3u);
    // The titles "my_test_ads" and "test_ads_2" show that the marker may stand anywhere in the
    // title. Both groups get the same name, so only their order tells them apart, and a lookup by
    // name that stops at the first match finds the earlier one.
    EXPECT_EQ(AdManager::AdGroups[0].name, "TestAds");
    EXPECT_EQ(AdManager::AdGroups[1].name, "TestAds");
    // Listed first in the JSON, the ordinary entry still ends up behind both test groups.
    EXPECT_EQ(AdManager::AdGroups[2].name, "ordinary");

    const auto& test = AdManager::AdGroups[0];
    // AppLovinMAX = 3 picks the range that starts at 3; AppNexus = 7 and the rewarded 2 find none.
    ASSERT_EQ(test.interstitialCachedAds.size(), 1u);
    ASSERT_EQ(test.interstitialCachedAds[0].networks.size(), 1u);
    // The slot's network is named after the JSON field, "AppLovinMAX", and not after the range's
    // ad_network text, "AppLovin MAX".
    EXPECT_EQ(test.interstitialCachedAds[0].networks[0].name, "AppLovinMAX");
    EXPECT_EQ(test.interstitialCachedAds[0].networks[0].placementId, "max-test");
    EXPECT_TRUE(test.interstitialCachedAds[0].IsIdle());
    EXPECT_TRUE(test.rewardedCachedAds.empty());
    // A test group does not keep its ranges: the slots built during Init are what it has to serve.
    EXPECT_TRUE(test.interstitialAds.empty());
    // The entry gives no TokenReward, and -1 marks it as not configured.
    EXPECT_EQ(test.rewardedTokenReward, -1);
    ASSERT_EQ(AdManager::AdGroups[1].interstitialCachedAds.size(), 1u);
    EXPECT_EQ(AdManager::AdGroups[1].interstitialCachedAds[0].networks[0].name, "AdMob");
    // No entry here sets DailyDoubler or TokenExchange, so both titles stay unset instead of
    // naming some group.
    EXPECT_FALSE(AdManager::DailyDoublerGroupTitle);
    EXPECT_FALSE(AdManager::TokenExchangeGroupTitle());
}

TEST_F(AdConfigurationTest, OnlyTestEntriesEnablePreloadingAndNoEntriesStillStartTheSdk)
{
    AdManager::Init(ConfigOf(R"([{"title":"test_ads"}])"));
    // The test entry has no preload flag and still does not block preloading; only ordinary
    // entries are asked for it.
    EXPECT_TRUE(AdManager::InterstitialPreloadEnabled());
    ASSERT_EQ(AdManager::AdGroups.size(), 1u);

    // Without a new run the next Init would be ignored, because the first one has already acted.
    NewRun();
    AdManager::Init(ConfigOf("[]"));
    EXPECT_TRUE(AdManager::AdGroups.empty());
    // An empty list gives no groups, but the key is still set and the SDK still started.
    EXPECT_EQ(Mediation().SdkKey(), "dummy-max-key");
    EXPECT_TRUE(Mediation().Calls().Contains("Initialize"));

    // No configuration list at all, no app parameters: the defaults.
    NewRun();
    AdManager::Init(Config{});
    EXPECT_TRUE(AdManager::AdGroups.empty());
    EXPECT_EQ(AdManager::MixPanelDebugLevel(), "none");
    EXPECT_TRUE(Mediation().Calls().Contains("Initialize"));
}

TEST_F(AdConfigurationTest, CacheAmountsFromTheServerAreBoundedWhereTheyAreRead)
{
    // Each kept ad is a slot and a load: a huge count is cut with one warning per field, a small one
    // is kept as sent.
    engine::LogCapture log;
    // The interstitial amount is the largest signed 32-bit number, which still parses as an int.
    // It and the 1000000 are cut to 10, while the banner's 3 is under the bound and stays.
    AdManager::Init(ConfigOf(R"([{"title":"huge","InterstitialAd":{"CacheAmount":2147483647,"ranges":[
        {"range_start":1,"range_end":5,"networks":[{"ad_network":"AppLovin MAX","android_placement":"max-a"}]}]},
        "RewardedAd":{"CacheAmount":1000000},"BannerAd":{"CacheAmount":3}}])"));
    ASSERT_EQ(AdManager::AdGroups.size(), 1u);
    const auto& group = AdManager::AdGroups[0];
    EXPECT_EQ(group.interstitialCacheAmount, 10);
    EXPECT_EQ(group.rewardedCacheAmount, 10);
    EXPECT_EQ(group.bannerCacheAmount, 3);
    EXPECT_TRUE(
        log.Contains(engine::Log::Level::Warning, "Ad group huge: Interstitial CacheAmount 2147483647 cut to 10"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Ad group huge: Rewarded CacheAmount 1000000 cut to 10"));
    // An amount within the bound is kept silently, so a warning in the log always means that a
    // value was changed.
    EXPECT_FALSE(log.Contains(engine::Log::Level::Warning, "Banner CacheAmount"));

    AdManager::UpdateCachedAds("Game");
    // The top-up fills up to the bounded amount. Starting at impression 1, the ten slots will
    // serve impressions 1 to 10: the first five lie in the range 1..5, and 6 to 10 lie past it and
    // use the same last range.
    EXPECT_EQ(AdManager::AdGroups[0].interstitialCachedAds.size(), 10u);
}

} // namespace
