#pragma once

// The stored-properties record ("/LocalQorDataZ11.dat"): per-account counters and dates of the
// framework's features, reset when the account changes. Shared by every server environment.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::Responses
{

// Per-day ad counters of one ad group (written by the ad manager).
struct AdImpressionGroup
{
    std::string storedDate;
    std::string name; // the ad group
    std::int32_t interstitialImpression = 0;
    std::int32_t rewardedImpression = 0;
    std::int32_t rewardedTokenDecline = 0;
    std::int32_t rewardedNonTokenDecline = 0;
    std::int32_t bannerImpression = 0;

    template <class V> void Fields(V& v)
    {
        v("storedDate", storedDate);
        v("name", name);
        v("interstitialImpression", interstitialImpression);
        v("rewardedImpression", rewardedImpression);
        v("rewardedTokenDecline", rewardedTokenDecline);
        v("rewardedNonTokenDecline", rewardedNonTokenDecline);
        v("bannerImpression", bannerImpression);
    }
};

// The daily prize's per-day screen flags (owned and read by the daily prize).
struct DailyPrizeCache
{
    std::string cacheDate = "2019-11-21";
    bool tomorrowsPrizeShown = false;
    bool inProgressShown = false;
    bool postProgressShown = false;
    bool maxGamePlayEntries = false;
    bool maxEntries = false;
    bool maxBonusEntries = false;
    float entriesEarned = 0.0f;
    std::string contestDrawDate;

    template <class V> void Fields(V& v)
    {
        v("cacheDate", cacheDate);
        v("tomorrowsPrizeShown", tomorrowsPrizeShown);
        v("inProgressShown", inProgressShown);
        v("postProgressShown", postProgressShown);
        v("maxGamePlayEntries", maxGamePlayEntries);
        v("maxEntries", maxEntries);
        v("maxBonusEntries", maxBonusEntries);
        v("entriesEarned", entriesEarned);
        v("contestDrawDate", contestDrawDate);
    }
};

// How many fixed-reward ads were watched today. `date` is a midnight in the invariant culture's
// general pattern ("MM/dd/yyyy 00:00:00"); a count of another day reads as 0.
struct GrandPrizeFixedAd
{
    // Stamps today's midnight (current clock).
    GrandPrizeFixedAd();

    std::string date;
    std::int32_t count = 0;

    // `date` is set and, read in the invariant culture, falls on today (local time).
    bool IsDateToday() const;
    int GetCount() const;
    // Counts one more ad today (a new day starts again at 1).
    void Count();
    // Counts, then writes the stored-properties file. Meant for the record inside
    // QorDataManager::GetStoredData(), which is what gets written; defined beside that manager, since
    // the records know nothing of where they are kept.
    void Increment();

    // Today's midnight as `date` holds it.
    static std::string TodayText();

    template <class V> void Fields(V& v)
    {
        v("date", date);
        v("count", count);
    }
};

struct LocalStoredData
{
    // Stamps `guestCreateDate` with today's short date (current culture and clock).
    LocalStoredData();

    std::string mpTrack;
    std::vector<std::string> expiringSuperProperties;
    std::vector<AdImpressionGroup> adImpressionCounts;
    std::string treasureChestSeen;
    std::string guestCreateDate;
    bool treasureChestReady = false;
    DailyPrizeCache dailyPrizeCache;
    std::string lastOpenDate;
    std::string appVersion;
    std::string prizeRevealSeen; // invariant culture date-time
    GrandPrizeFixedAd grandPrizeFixedAd;

    template <class V> void Fields(V& v)
    {
        v("mpTrack", mpTrack);
        v("expiringSuperProperties", expiringSuperProperties);
        v("adImpressionCounts", adImpressionCounts);
        v("treasureChestSeen", treasureChestSeen);
        v("guestCreateDate", guestCreateDate);
        v("treasureChestReady", treasureChestReady);
        v("dailyPrizeCache", dailyPrizeCache);
        v("lastOpenDate", lastOpenDate);
        v("appVersion", appVersion);
        v("prizeRevealSeen", prizeRevealSeen);
        v("grandPrizeFixedAd", grandPrizeFixedAd);
    }
};

} // namespace qor::Responses
