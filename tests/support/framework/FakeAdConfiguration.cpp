/*
 * Splices the three ad unit constants into a JSON text and parses that text into a new value on
 * each call, so a caller may change its copy freely.
 */
#include "tests/support/framework/FakeAdConfiguration.h"

#include <string>

namespace qor::testsupport
{

engine::json::Value FakeAdConfiguration::Default()
{
    // The first piece is wrapped in std::string because two const char pointers cannot be added.
    // Each raw literal stops just after an opening quote and the next one starts with the closing
    // quote, so a unit name must not contain characters that JSON would need escaped.
    const std::string text = std::string(R"([
      {"title":"vorbalina_ads_max",
       "InterstitialAd":{"CacheAmount":1,"EnablePreloadOnStart":true,"TokenExchange":true,
         "ranges":[{"range_start":1,"range_end":1000,"networks":[
           {"ad_network":"AppLovin MAX","ios_placement":"","android_placement":")") +
                             kInterstitialUnit + R"("}]}]},
       "RewardedAd":{"CacheAmount":1,"TokenReward":25,"NonTokenReward":1,"PlayLimit":1000,
         "TokenDeclineLimit":5,"NonTokenDeclineLimit":10,"DailyDoubler":true,
         "ranges":[{"range_start":1,"range_end":1000,"networks":[
           {"ad_network":"AppLovin MAX","ios_placement":"","android_placement":")" +
                             kRewardedUnit + R"("}]}]},
       "BannerAd":{}},
      {"title":"vorbalina_ads",
       "InterstitialAd":{"EnablePreloadOnStart":true},
       "RewardedAd":{},
       "BannerAd":{"CacheAmount":1,"ranges":[{"range_start":1,"range_end":1000,"networks":[
           {"ad_network":"AppLovin MAX","ios_placement":"","android_placement":")" +
                             kBannerUnit + R"("}]}]}}
    ])";
    engine::json::Value value;
    engine::json::Value::Parse(text, value);
    return value;
}

} // namespace qor::testsupport
