/*
 * Checks the ad counter that is kept per location and type for one local day. GetCount both counts
 * and answers: it adds one showing and returns the new total, after dropping the counts of another
 * day. A manual clock sets the day, so the tests can step up to midnight and past it.
 */
#include "game/data/AdPlacementData.h"

#include "engine/core/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using PersistentData::AdPlacementData;

class AdPlacementCounts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        // Local time 5 hours behind UTC, so that a local day differs from the UTC day.
        _clock = std::make_shared<engine::ManualClock>(
            engine::DateTime(2024, 3, 5, 12, 0, 0, engine::DateTime::Kind::Utc),
            engine::TimeSpan::FromHours(-5));
        // The clock is shared by the whole process, so the previous one is kept and put back in
        // TearDown.
        _previous = engine::Clock::Set(_clock);
    }
    void TearDown() override { engine::Clock::Set(_previous); }

    std::shared_ptr<engine::ManualClock> _clock;
    std::shared_ptr<engine::IClock> _previous;
};

TEST_F(AdPlacementCounts, CountsPerLocationAndTypeWithinADay)
{
    AdPlacementData counts;
    EXPECT_EQ(counts.GetCount("LevelEnd", "Interstitial"), 1);
    EXPECT_EQ(counts.GetCount("LevelEnd", "Interstitial"), 2);
    EXPECT_EQ(counts.GetCount("LevelEnd", "Rewarded"), 1);
    EXPECT_EQ(counts.GetCount("levelend", "Interstitial"), 1); // case-sensitive
    // Three different pairs were asked for, and the repeated one shares its entry.
    EXPECT_EQ(counts.placementCounts.size(), 3u);
    EXPECT_EQ(counts.date, "03/05/2024 00:00:00");

    // Late on the same local day still counts on.
    _clock->SetLocalNow(engine::DateTime(2024, 3, 5, 23, 59, 59));
    // 23:59:59 local is 04:59:59 UTC on 6 March, so counting by the UTC day would have started
    // again from 1.
    EXPECT_EQ(counts.GetCount("LevelEnd", "Interstitial"), 3);
}

TEST_F(AdPlacementCounts, ANewDayStartsFromOneAndForgetsYesterday)
{
    AdPlacementData counts;
    counts.GetCount("LevelEnd", "Interstitial");
    counts.GetCount("LevelEnd", "Interstitial");
    _clock->SetLocalNow(engine::DateTime(2024, 3, 6, 0, 0, 1));
    EXPECT_EQ(counts.GetCount("LevelEnd", "Interstitial"), 1);
    ASSERT_EQ(counts.placementCounts.size(), 1u);
    EXPECT_EQ(counts.date, "03/06/2024 00:00:00");
}

TEST_F(AdPlacementCounts, AStoredDayThatIsNotADateCountsAsAnotherDay)
{
    for (const char* stored : {"", "not a date", "13/45/2024 00:00:00"})
    {
        AdPlacementData counts;
        counts.date = stored;
        counts.placementCounts = {{"LevelEnd", "Interstitial", 4}};
        // CheckDate alone clears the old counts and stamps today, without counting a showing.
        counts.CheckDate();
        EXPECT_TRUE(counts.placementCounts.empty()) << stored;
        EXPECT_EQ(counts.date, "03/05/2024 00:00:00") << stored;
    }
    AdPlacementData today;
    today.date = "03/05/2024 00:00:00";
    today.placementCounts = {{"LevelEnd", "Interstitial", 4}};
    // A stored date equal to today keeps its counts, so the stored 4 becomes 5.
    EXPECT_EQ(today.GetCount("LevelEnd", "Interstitial"), 5);
}

} // namespace
