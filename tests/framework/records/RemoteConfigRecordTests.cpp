/*
 * Checks the remote configuration record in both directions: JSON text to record, with defaults
 * for whatever the text leaves out, and record back to text. Most cases go through Parse, which
 * builds a new record, so what is not in the text shows the record's own default. Nested groups
 * differ in kind: app_params and ad_configuration can be absent, while the ad containers inside a
 * group exist even when the text does not name them. The last test goes the other way and relies
 * on a stable key order.
 */
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/json/Record.h"

#include <gtest/gtest.h>

namespace
{

using qor::Responses::GetAppServicesConfigResponse;

// Uses EXPECT rather than ASSERT because the function returns a value, and an ASSERT may only
// leave a void function. A failed parse is reported with its error text, and the test goes on with
// whatever was filled.
GetAppServicesConfigResponse Parse(const std::string& text)
{
    GetAppServicesConfigResponse config;
    const auto result = engine::json::FromJson(text, config);
    EXPECT_TRUE(result.ok) << result.error;
    return config;
}

TEST(RemoteConfigRecord, EmptyAppParamsKeepEveryDefault)
{
    // app_params is given but empty, so the group exists and its members come from their defaults.
    // Leaving the key out would leave the whole group absent.
    const auto config = Parse(R"({"app_params":{}})");
    EXPECT_EQ(config.featured_prize, "monthlyprize");
    ASSERT_TRUE(config.app_params.has_value());
    const auto& p = *config.app_params;
    EXPECT_TRUE(p.enableInAppReview);
    EXPECT_FLOAT_EQ(p.adLoadTimeout, 15.0f);
    EXPECT_FLOAT_EQ(p.DailyPrizeGuestPopupDelay, 5.0f);
    EXPECT_EQ(p.daysBetweenAppReview, 1);
    EXPECT_TRUE(p.enableNativeLevelUp);
    EXPECT_TRUE(p.enableMoEngageInAppStatus);
    EXPECT_FALSE(p.disableDailyPrize);
    EXPECT_EQ(p.mixPanelDebugLevel, "none");
    EXPECT_EQ(p.vellicadePendingCopy, "Vellicade Delivery In Progress");
    EXPECT_EQ(p.winnerPendingCopy, "Winner Announced Soon");
    EXPECT_EQ(
        p.tokenCapPopupCopy,
        "<b><size=100>IMPORTANT:</size></b> \nYou MUST Register or Sign In by 11:59 PM, ET. to claim 2X "
        "Zentoria Entries and any Token Rewards above. Please, take action at once!");
    EXPECT_FALSE(p.contest.has_value());
    EXPECT_FALSE(p.levelUpTokenValues.has_value());
    EXPECT_FALSE(p.rewards_links.has_value());
}

TEST(RemoteConfigRecord, AbsentMembersStayAbsentAndUnknownKeysAreIgnored)
{
    // The unknown "surprise" value nests an object, an array and another object, so the reader has
    // to skip a whole subtree and still find featured_prize after it.
    const auto config = Parse(
        R"({"surprise":{"a":[1,2,{}]},"featured_prize":"weeklyprize","app_params":{"newKey":true,"supportUrl":"https://x"}})");
    EXPECT_EQ(config.featured_prize, "weeklyprize");
    EXPECT_FALSE(config.config.has_value());
    EXPECT_FALSE(config.ad_configuration.has_value());
    EXPECT_FALSE(config.popupVariants.has_value());
    ASSERT_TRUE(config.app_params.has_value());
    EXPECT_EQ(config.app_params->supportUrl, "https://x");
    EXPECT_TRUE(config.app_params->enableInAppReview);

    const auto bare = Parse("{}");
    EXPECT_FALSE(bare.app_params.has_value());
    EXPECT_EQ(bare.featured_prize, "monthlyprize");
}

TEST(RemoteConfigRecord, FloatFieldsTakeWholeAndFractionalNumbers)
{
    // JSON writes 20 and 2 without a decimal point, and a float member must take these as readily
    // as 7.5 or 0.25.
    const auto whole = Parse(R"({"app_params":{"adLoadTimeout":20,"DailyPrizeGuestPopupDelay":2}})");
    EXPECT_FLOAT_EQ(whole.app_params->adLoadTimeout, 20.0f);
    EXPECT_FLOAT_EQ(whole.app_params->DailyPrizeGuestPopupDelay, 2.0f);
    const auto fractional = Parse(R"({"app_params":{"adLoadTimeout":7.5,"DailyPrizeGuestPopupDelay":0.25}})");
    EXPECT_FLOAT_EQ(fractional.app_params->adLoadTimeout, 7.5f);
    EXPECT_FLOAT_EQ(fractional.app_params->DailyPrizeGuestPopupDelay, 0.25f);
}

TEST(RemoteConfigRecord, AdGroupsAlwaysHaveContainersWithRangeLists)
{
    // The first group names no ad container, while the second mixes a null list, a filled list and
    // a container that is left out.
    const auto config = Parse(R"({"ad_configuration":[
        {"title":"test_ads"},
        {"title":"main","InterstitialAd":{"PlayLimit":4,"ranges":null},
         "RewardedAd":{"ranges":[{"range_start":1,"range_end":3,
                                  "networks":[{"ad_network":"AppLovin MAX","android_placement":"p1"}]}],
                       "AppLovinMAX":2}}]})");
    ASSERT_TRUE(config.ad_configuration.has_value());
    ASSERT_EQ(config.ad_configuration->size(), 2u);

    const auto& bare = (*config.ad_configuration)[0];
    // These lists can be read without a presence check because the containers are plain members,
    // unlike AndroidMonetization, which is optional.
    EXPECT_TRUE(bare.InterstitialAd.ranges.empty());
    EXPECT_TRUE(bare.RewardedAd.ranges.empty());
    EXPECT_TRUE(bare.BannerAd.ranges.empty());
    EXPECT_FALSE(bare.AndroidMonetization.has_value());

    const auto& main = (*config.ad_configuration)[1];
    EXPECT_EQ(main.InterstitialAd.PlayLimit, 4);
    EXPECT_TRUE(main.InterstitialAd.ranges.empty()); // null keeps the empty list
    ASSERT_EQ(main.RewardedAd.ranges.size(), 1u);
    EXPECT_EQ(main.RewardedAd.ranges[0].range_end, 3);
    ASSERT_TRUE(main.RewardedAd.ranges[0].networks.has_value());
    EXPECT_EQ((*main.RewardedAd.ranges[0].networks)[0].android_placement, "p1");
    EXPECT_EQ(main.RewardedAd.AppLovinMAX, 2);
}

TEST(RemoteConfigRecord, WritesKeysInDeclarationOrderAndReadsItsOwnText)
{
    GetAppServicesConfigResponse config;
    config.app_params.emplace();
    // One contest with only its date set makes the round trip cover a list of records that are
    // otherwise at their defaults.
    config.app_params->contest = std::vector<qor::Responses::Contest>(1);
    (*config.app_params->contest)[0].date = "2024-01-02";
    config.app_params->adLoadTimeout = 0.1f;
    const std::string text = engine::json::ToJson(config);
    // rfind with position 0 can only match at the start, so a result of 0 means the text begins
    // with this prefix. The prefix also shows that an absent optional is written as null.
    EXPECT_EQ(
        text.rfind(R"({"config":null,"app_params":{"mixPanelDebugLevel":"none","assetBundlePath":"")", 0), 0u)
        << text;
    // 0.1f widened to double is about 0.100000001, so the writer has to use the short float form
    // to give 0.1.
    EXPECT_NE(text.find(R"("adLoadTimeout":0.1,)"), std::string::npos);
    // The closing brace in the pattern makes featured_prize the last key of its object.
    EXPECT_NE(text.find(R"("featured_prize":"monthlyprize"})"), std::string::npos);

    GetAppServicesConfigResponse back;
    ASSERT_TRUE(engine::json::FromJson(text, back).ok);
    // Comparing the two texts covers every written member at once. It also needs "config":null to
    // be read back as absent, since anything else would be written differently.
    EXPECT_EQ(engine::json::ToJson(back), text);
}

} // namespace
