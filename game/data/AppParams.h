/*
 * Holds the game's remote settings as plain records, with AppParams at the top and the ad plans
 * and pre-prompt schedule nested inside it. Each record lists its members in Fields, and a visitor
 * passes through the nested records by way of their own Fields. The values are kept as they are
 * sent: no record checks ranges, signs or order, so the code that uses them has to cope with odd
 * ones.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Responses
{

// A range of levels and the puzzle numbers after which an ad comes.
struct LevelAdRange
{
    // Nothing enforces that the start comes before the end, or that neighbouring ranges do not
    // overlap.
    std::int32_t rangeStart = 0;
    std::int32_t rangeEnd = 0;
    // The two lists are independent: a puzzle number may stand in both, and either may be empty.
    std::vector<std::int32_t> rewardedAds;
    std::vector<std::int32_t> interstitialAds;

    template <class V> void Fields(V& v)
    {
        v("rangeStart", rangeStart);
        v("rangeEnd", rangeEnd);
        v("rewardedAds", rewardedAds);
        v("interstitialAds", interstitialAds);
    }
};

// Gives a range a single number of interstitials, where LevelAdRange lists the puzzle numbers
// themselves.
struct AdsToPlay
{
    std::int32_t rangeStart = 0;
    std::int32_t rangeEnd = 0;
    std::int32_t interstitialAdsToPlay = 0;

    template <class V> void Fields(V& v)
    {
        v("rangeStart", rangeStart);
        v("rangeEnd", rangeEnd);
        v("interstitialAdsToPlay", interstitialAdsToPlay);
    }
};

// The interstitial plan of one day since the user's first activity.
struct SpeedRoundAdRange
{
    // One day can hold several ranges, for example {"day": 2, "ranges": [{"rangeStart": 1,
    // "rangeEnd": 5, "interstitialAdsToPlay": 1}, {"rangeStart": 6, "rangeEnd": 10,
    // "interstitialAdsToPlay": 2}]}.
    std::int32_t day = 0;
    std::vector<AdsToPlay> ranges;

    template <class V> void Fields(V& v)
    {
        v("day", day);
        v("ranges", ranges);
    }
};

// Schedule of the tracking-permission pre-prompt as the configuration sends it. The defaults stand
// whenever the configuration leaves members out.
struct IdfaParameters
{
    // The member names use underscores because they are spelled like their keys in Fields.
    std::int32_t days_before_repeat = 5;
    std::int32_t first_visit_plays = 3;
    // Three entries from the start, so the list is not empty when the configuration does not send
    // one.
    std::vector<std::string> popup_variants{"1a", "2a", "3a"};
    std::int32_t repeats = 2;
    std::int32_t second_visit_plays = 1;

    template <class V> void Fields(V& v)
    {
        v("days_before_repeat", days_before_repeat);
        v("first_visit_plays", first_visit_plays);
        v("popup_variants", popup_variants);
        v("repeats", repeats);
        v("second_visit_plays", second_visit_plays);
    }
};

// Switches, limits and links of the game (`app_params` of the game configuration). Members that
// the configuration leaves out keep these defaults.
struct AppParams
{
    std::string AndroidStoreUrl;
    std::string IOSStoreUrl;
    // Dotted numbers; an app version below it shows the update screen.
    std::string MinAndroidBuild;
    // Empty by default, as is the Android one, so no minimum is named until the configuration
    // sends it.
    std::string MinIOSBuild;
    std::vector<std::int32_t> gameAdIndex;
    std::vector<std::int32_t> gameRewardedAdIndex;
    std::int32_t DailyChallengeDefaultPieSliceCount = 16;
    // The switches in this record start false, so whatever they govern has to be turned on by the
    // configuration.
    bool DailyChallengePieWordsForWalls = false;
    bool DailyChallengePieWordsForSlices = false;
    std::int32_t DailyChallengeScoreMultiplier = 10;
    bool DailyChallengeShowInterstitialAd = false;
    bool DailyChallengeShowRewardedAd = false;
    bool SpeedRoundsActive = false;
    std::string reward_asset_reward;
    std::string SweepsRules;
    std::string SweepsFacts;
    std::int32_t PointsPerLetter = 10;
    std::int32_t WordLengthForAnimation = 5;
    std::int32_t AdFreeHints = 2;
    std::int32_t AdFreeShuffles = 2;
    // Empty by default, which means no range is planned, not that a built-in plan applies.
    std::vector<LevelAdRange> levelAdRanges;
    std::int32_t InactiveThreshold = 10;
    // Brings its own defaults: when the configuration has no idfaParameters, the schedule is still
    // 5 days, 3 and 1 plays, 2 repeats and three variants.
    IdfaParameters idfaParameters;
    bool ShowLobbyBanner = false;
    std::int32_t upsellChestNumber = 0;
    std::int32_t homeFtuxDelay = 2;
    std::int32_t speedFtuxDelay = 2;
    std::int32_t rewardsFtuxDelay = 2;
    bool requestPushPermissions = false;
    std::int32_t shuffleCoachingLimit = 3;
    std::int32_t hintCoachingLimit = 3;
    // Least time, in counter seconds, that the speed-round loading popup stays up.
    std::int32_t loadSpeedRoundDuration = 5;
    // Grouped by day first and by range second, unlike levelAdRanges, which has no day.
    std::vector<SpeedRoundAdRange> speedRoundAdRanges;
    // Caps of the balances for promo awards.
    std::int32_t maxShuffles = 0;
    // A cap left out and a cap sent as 0 both read as 0; the record cannot tell them apart.
    std::int32_t maxHints = 0;

    // The keys repeat the member names letter for letter, mixed capitals and underscores included.
    // Changing a key breaks the match with the configuration, and the member then silently keeps
    // its default.
    template <class V> void Fields(V& v)
    {
        v("AndroidStoreUrl", AndroidStoreUrl);
        v("IOSStoreUrl", IOSStoreUrl);
        v("MinAndroidBuild", MinAndroidBuild);
        v("MinIOSBuild", MinIOSBuild);
        v("gameAdIndex", gameAdIndex);
        v("gameRewardedAdIndex", gameRewardedAdIndex);
        v("DailyChallengeDefaultPieSliceCount", DailyChallengeDefaultPieSliceCount);
        v("DailyChallengePieWordsForWalls", DailyChallengePieWordsForWalls);
        v("DailyChallengePieWordsForSlices", DailyChallengePieWordsForSlices);
        v("DailyChallengeScoreMultiplier", DailyChallengeScoreMultiplier);
        v("DailyChallengeShowInterstitialAd", DailyChallengeShowInterstitialAd);
        v("DailyChallengeShowRewardedAd", DailyChallengeShowRewardedAd);
        v("SpeedRoundsActive", SpeedRoundsActive);
        v("reward_asset_reward", reward_asset_reward);
        v("SweepsRules", SweepsRules);
        v("SweepsFacts", SweepsFacts);
        v("PointsPerLetter", PointsPerLetter);
        v("WordLengthForAnimation", WordLengthForAnimation);
        v("AdFreeHints", AdFreeHints);
        v("AdFreeShuffles", AdFreeShuffles);
        // A list of records needs no special handling here, since LevelAdRange describes its own
        // members.
        v("levelAdRanges", levelAdRanges);
        v("InactiveThreshold", InactiveThreshold);
        v("idfaParameters", idfaParameters);
        v("ShowLobbyBanner", ShowLobbyBanner);
        v("upsellChestNumber", upsellChestNumber);
        v("homeFtuxDelay", homeFtuxDelay);
        v("speedFtuxDelay", speedFtuxDelay);
        v("rewardsFtuxDelay", rewardsFtuxDelay);
        v("requestPushPermissions", requestPushPermissions);
        v("shuffleCoachingLimit", shuffleCoachingLimit);
        v("hintCoachingLimit", hintCoachingLimit);
        v("loadSpeedRoundDuration", loadSpeedRoundDuration);
        v("speedRoundAdRanges", speedRoundAdRanges);
        v("maxShuffles", maxShuffles);
        v("maxHints", maxHints);
    }
};

} // namespace Responses
