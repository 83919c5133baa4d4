/*
 * Follows the impression and decline counts between the ad groups in memory and the entries in the
 * stored data, across several simulated runs. At the start of a run, a group takes over its
 * entry's counts if the entry's date text equals today's; otherwise the entry is first reset to 1
 * 1 0 0 1. During a run, UpdateImpressionCounts and DeclineRewardedAd write to the stored entries,
 * which the next StartRun reads back. The date text depends on the clock and on the current
 * culture, so the tests change both.
 */
#include "tests/framework/ads/AdsFixture.h"

#include "engine/io/Files.h"

#include <gtest/gtest.h>

namespace
{

using qor::Responses::AdImpressionGroup;
using qor::Utils::QorDataManager;

class ImpressionCountsTest : public AdsFixture
{
protected:
    // The stored entries as "name date i r td ntd b".
    static std::vector<std::string> Stored()
    {
        std::vector<std::string> lines;
        for (const auto& e : QorDataManager::GetStoredData().adImpressionCounts)
            lines.push_back(e.name + " " + e.storedDate + " " + std::to_string(e.interstitialImpression) + " " +
                            std::to_string(e.rewardedImpression) + " " + std::to_string(e.rewardedTokenDecline) + " " +
                            std::to_string(e.rewardedNonTokenDecline) + " " + std::to_string(e.bannerImpression));
        return lines;
    }

    // Calling this a second time within a test acts as a restart: the groups are set up again from
    // the JSON text while the stored data carries over.
    static void StartRun(const std::string& groups)
    {
        NewRun();
        AdManager::Init(ConfigOf(groups));
    }
};

TEST_F(ImpressionCountsTest, CountsSurviveARestartOnTheSameDayAndStartAgainTheNextDay)
{
    // 2024-05-01 09:00 UTC; the culture's short date of that day.
    StartRun(GameGroups());
    // A fresh entry starts its three impression counts at 1 and its two decline counts at 0. The
    // entries stand in the order of the configured groups.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"vorbalina_ads_max 5/1/2024 1 1 0 0 1",
                                                  "vorbalina_ads 5/1/2024 1 1 0 0 1"}));

    // Two interstitials and one declined token offer, then a new run the same day.
    AdManager::UpdateImpressionCounts("vorbalina_ads_max", AdManager::AdType::Interstitial, 2, true);
    // The number is the new count and not an increment: 2 followed by 3 leaves 3, which is what
    // the next run finds.
    AdManager::UpdateImpressionCounts("vorbalina_ads_max", AdManager::AdType::Interstitial, 3, true);
    qor::Qor::DeclineRewardedAd("vorbalina_ads_max", "Game", true);
    EXPECT_EQ(AdManager::DeclineCount("vorbalina_ads_max", true), 1);
    StartRun(GameGroups());
    const auto* group = Group("vorbalina_ads_max");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->interstitialImpression, 3);
    EXPECT_EQ(group->rewardedTokenDecline, 1);
    EXPECT_EQ(AdManager::DeclineCount("vorbalina_ads_max", true), 1);
    EXPECT_EQ(group->rewardedImpression, 1);

    // A non-token decline counts in every stored entry of that name and leaves the impressions.
    QorDataManager::GetStoredData().adImpressionCounts.push_back(
        {"5/1/2024", "vorbalina_ads_max", 7, 7, 0, 0, 7});
    // With the rewarded type, -1 records a decline instead of an impression count, and the last
    // argument picks the column: false means non-token. So 3 1 1 0 1 becomes 3 1 1 1 1 and the
    // duplicate 7 7 0 0 7 becomes 7 7 0 1 7, with -1 itself stored nowhere.
    AdManager::UpdateImpressionCounts("vorbalina_ads_max", AdManager::AdType::Rewarded, -1, false);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"vorbalina_ads_max 5/1/2024 3 1 1 1 1",
                                                  "vorbalina_ads 5/1/2024 1 1 0 0 1",
                                                  "vorbalina_ads_max 5/1/2024 7 7 0 1 7"}));
    // A positive number with the same type sets the rewarded impressions, from 1 to 4, and leaves
    // both decline columns alone. The duplicate entry gets the 4 as well, as the final list shows.
    AdManager::UpdateImpressionCounts("vorbalina_ads_max", AdManager::AdType::Rewarded, 4, false);
    EXPECT_EQ(Stored()[0], "vorbalina_ads_max 5/1/2024 3 4 1 1 1");

    // The next day: the entry is reset before it is copied. A vanished group's entry stays.
    clock->SetUtcNow(engine::DateTime(2024, 5, 2, 9, 0, 0, engine::DateTime::Kind::Utc));
    StartRun(R"([{"title":"vorbalina_ads_max"}])");
    // Looked up again after the restart, so that the checks read the new run's group and not a
    // pointer obtained in the run before.
    group = Group("vorbalina_ads_max");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->interstitialImpression, 1);
    EXPECT_EQ(group->rewardedTokenDecline, 0);
    // Of the two entries with the same name, the first is reset and dated 5/2/2024, while the
    // duplicate keeps its old date and counts. The new run therefore works with the first match.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"vorbalina_ads_max 5/2/2024 1 1 0 0 1",
                                                  "vorbalina_ads 5/1/2024 1 1 0 0 1",
                                                  "vorbalina_ads_max 5/1/2024 7 4 0 1 7"}));
}

TEST_F(ImpressionCountsTest, AnotherDateFormatStartsTheDayAfresh)
{
    StartRun(GameGroups());
    AdManager::UpdateImpressionCounts("vorbalina_ads_max", AdManager::AdType::Interstitial, 5, true);

    // The clock does not move here. Dates are compared as text, so the stored "5/1/2024" no longer
    // equals "01.05.2024", and the count of 5 falls back to 1.
    engine::Culture::SetCurrent(engine::Culture::Get("de-DE"));
    StartRun(GameGroups());
    EXPECT_EQ(Group("vorbalina_ads_max")->interstitialImpression, 1);
    EXPECT_EQ(Stored()[0], "vorbalina_ads_max 01.05.2024 1 1 0 0 1");

    // In de-DE the same day keeps its counts too.
    AdManager::UpdateImpressionCounts("vorbalina_ads_max", AdManager::AdType::Interstitial, 4, true);
    StartRun(GameGroups());
    EXPECT_EQ(Group("vorbalina_ads_max")->interstitialImpression, 4);
}

TEST_F(ImpressionCountsTest, AnUnreadableStoredFileStartsTheCountsAfresh)
{
    StartRun(GameGroups());
    AdManager::UpdateImpressionCounts("vorbalina_ads_max", AdManager::AdType::Interstitial, 6, true);
    const std::string path = QorDataManager::StoredDataFilePath();
    // Overwrites the stored data between two runs. The next start must neither fail nor keep the
    // count of 6; it builds both entries anew.
    ASSERT_TRUE(engine::Files::WriteText(path, "not an enciphered record"));

    StartRun(GameGroups());
    EXPECT_EQ(Group("vorbalina_ads_max")->interstitialImpression, 1);
    EXPECT_EQ(Group("vorbalina_ads_max")->rewardedTokenDecline, 0);
    EXPECT_EQ(Stored().size(), 2u);

    // An empty stored list is rebuilt before a count is written.
    QorDataManager::GetStoredData().adImpressionCounts.clear();
    AdManager::UpdateImpressionCounts("vorbalina_ads", AdManager::AdType::Banner, 2, false);
    // The rebuild brings back an entry for both groups, so the second one is at index 1 again, and
    // the new banner count of 2 lands in its last column.
    EXPECT_EQ(Stored()[1], "vorbalina_ads 5/1/2024 1 1 0 0 2");
}

} // namespace
