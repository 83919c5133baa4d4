#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Log.h"

namespace
{

class CountdownTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        Featured("weeklyprize");
        BuildScreen();
        contest.date = "2024-05-01";
    }

    static void Featured(const std::string& category)
    {
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = category;
        qor::Uninav::ConfigResponse = config;
    }

    engine::DateTime In(int days, int hours, int minutes, double seconds = 0) const
    {
        return engine::DateTime::UtcNow().Add(engine::TimeSpan::FromDays(days) + engine::TimeSpan::FromHours(hours) +
                                              engine::TimeSpan::FromMinutes(minutes) +
                                              engine::TimeSpan::FromSeconds(seconds));
    }
    std::vector<std::string> Titles() const
    {
        return {panelTimer->titleOneLabel->Text(), panelTimer->titleTwoLabel->Text(),
                panelTimer->titleThreeLabel->Text()};
    }

    qor::Responses::Contest contest;
};

TEST_F(CountdownTest, AWeeklyPrizeDaysAwayCountsInDaysAndBelowADayInHours)
{
    panelTimer->StartTimer(contest, In(3, 4, 5, 30));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"DAY", "HR", "MIN"}));
    EXPECT_EQ(panelTimer->timerLabel->Text(), "03 : 04 : 05");
    EXPECT_EQ(panelTimer->formattedTimer->Text(), "03 days 04 hours 05 minutes");

    panelTimer->StartTimer(contest, In(0, 23, 59, 30));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"HR", "MIN", "SEC"}));
    EXPECT_EQ(panelTimer->timerLabel->Text(), "23 : 59 : 30");
    EXPECT_EQ(panelTimer->formattedTimer->Text(), "23 hours 59 minutes 30 seconds");

    // The daily prize always counts in hours; a day or more shows only the hours part.
    Featured("dailyprize");
    panelTimer->StartTimer(contest, In(1, 6, 0, 10));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"HR", "MIN", "SEC"}));
    EXPECT_EQ(panelTimer->timerLabel->Text(), "06 : 00 : 10");
}

TEST_F(CountdownTest, TheCountdownTicksEverySecondAndStopsWhenTheHourChanges)
{
    engine::LogCapture log;
    panelTimer->StartTimer(contest, In(0, 5, 0, 0.4));
    EXPECT_EQ(panelTimer->timerLabel->Text(), "05 : 00 : 00");
    Advance(1.0);
    EXPECT_TRUE(log.Contains("timer up!"));
    EXPECT_FALSE(panelTimer->IsRunning());
    // The labels keep their last text.
    EXPECT_EQ(panelTimer->timerLabel->Text(), "05 : 00 : 00");

    log.Clear();
    panelTimer->StartTimer(contest, In(0, 2, 10, 5.5));
    Advance(2.0);
    EXPECT_EQ(panelTimer->timerLabel->Text(), "02 : 10 : 03");
    EXPECT_TRUE(panelTimer->IsRunning());
    EXPECT_FALSE(log.Contains("timer up!"));
}

TEST_F(CountdownTest, ADrawingInThePastStopsAtOnce)
{
    engine::LogCapture log;
    panelTimer->StartTimer(contest, In(0, 0, -1));
    EXPECT_TRUE(log.Contains("timer up!"));
    EXPECT_FALSE(panelTimer->IsRunning());
}

TEST_F(CountdownTest, StartingTwiceWithinASecondLeavesOneCountdown)
{
    panelTimer->StartTimer(contest, In(0, 3, 0));
    const engine::TaskHandle first = panelTimer->timerCoroutine;
    Advance(0.5);
    panelTimer->StartTimer(contest, In(0, 4, 30));
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(panelTimer->IsRunning());
    Advance(1.0);
    // One tick a second of the second countdown only.
    EXPECT_EQ(panelTimer->timerLabel->Text(), "04 : 29 : 59");
    panelTimer->StopTimer();
    EXPECT_FALSE(panelTimer->IsRunning());
}

TEST_F(CountdownTest, AnotherContestDateResetsTheDailyCacheOnTheFirstTick)
{
    auto& stored = qor::Utils::QorDataManager::GetStoredData();
    stored.dailyPrizeCache.cacheDate = "2024-04-30";
    stored.dailyPrizeCache.maxEntries = true;
    stored.dailyPrizeCache.maxGamePlayEntries = true;
    stored.dailyPrizeCache.inProgressShown = true;
    stored.dailyPrizeCache.entriesEarned = 55;
    stored.dailyPrizeCache.contestDrawDate = "x";
    panelTimer->StartTimer(contest, In(0, 3, 0));
    const auto& cache = qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache;
    EXPECT_EQ(cache.cacheDate, "2024-05-01");
    EXPECT_FALSE(cache.maxEntries);
    EXPECT_FALSE(cache.maxGamePlayEntries);
    EXPECT_FALSE(cache.inProgressShown);
    EXPECT_EQ(cache.entriesEarned, 0.0f);
    EXPECT_TRUE(cache.contestDrawDate.empty());

    // The same date keeps what the drawing has cached.
    stored.dailyPrizeCache.maxEntries = true;
    panelTimer->StartTimer(contest, In(0, 3, 0));
    EXPECT_TRUE(qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache.maxEntries);
}

} // namespace
