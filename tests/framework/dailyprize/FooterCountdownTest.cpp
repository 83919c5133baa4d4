#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/core/QorDataManager.h"
#include "framework/dailyprize/PrizeImage.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Log.h"

namespace
{

using PrizeFake = qor::testsupport::FakeDailyPrizeEndpoints;
using State = qor::DailyPrize::PrizeState;

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kHour = 3600 * kSecond;

// The footer's countdown as the prize status drives it, on the simulated clock.
class FooterCountdownTest : public DailyPrizeFixture
{
protected:
    // The screen of `featured` with its footer countdown, started with `left` milliseconds to the
    // drawing.
    void Start(const std::string& featured, std::int64_t left)
    {
        config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = featured;
        config->app_params.emplace();
        qor::Uninav::ConfigResponse = config;
        TimeLeft(left);
        SignIn(Levels::FULL_REG_GOLD);
        BuildScreen();
        engine::Object* root = &prize->GetObject();
        prize->footerTimerLabel = Text("Footer Time", root);
        prize->footerTimerDaysLabel = Text("Footer Days", root);
        prize->footerTimerHoursLabel = Text("Footer Hours", root);
        prize->footerTimerMinsLabel = Text("Footer Minutes", root);
        prize->footerTimerSecsLabel = Text("Footer Seconds", root);
        prize->footerTimerTitle1 = Text("Footer Title 1", root);
        prize->footerTimerTitle2 = Text("Footer Title 2", root);
        prize->footerTimerTitle3 = Text("Footer Title 3", root);
        prize->footerTicketTotal = Text("Footer Entries", root, "0");
        prize->footerTicketTotalLabel = Text("Footer Entries Caption", root);
        prize->prizeHeaderLabel = Text("Prize Header", root);
        ASSERT_TRUE(Settle());
    }
    // What the fake's next prize status gives as the time to the contest's end.
    void TimeLeft(std::int64_t left)
    {
        engine::json::Value status = PrizeFake::StatusWithManifest();
        status.Set("total_entries", 12345);
        status.Set("time_to_contest_end", left);
        fake.DailyPrize().SetStatus(status);
    }

    std::string Time() const { return prize->footerTimerLabel->Text(); }
    std::vector<std::string> Parts() const
    {
        return {prize->footerTimerDaysLabel->Text(), prize->footerTimerHoursLabel->Text(),
                prize->footerTimerMinsLabel->Text(), prize->footerTimerSecsLabel->Text()};
    }
    std::vector<std::string> Titles() const
    {
        return {prize->footerTimerTitle1->Text(), prize->footerTimerTitle2->Text(),
                prize->footerTimerTitle3->Text()};
    }
    std::size_t StatusCalls() const
    {
        return fake.CountOf("GET", "/v1/prize/status/" + config->featured_prize);
    }

    std::shared_ptr<qor::Responses::GetAppServicesConfigResponse> config;
};

TEST_F(FooterCountdownTest, TheFormFollowsTheFeaturedPrizeAndTheTimeLeft)
{
    const struct
    {
        const char* featured;
        std::int64_t left;
        const char* time;
        std::vector<std::string> parts;
        std::vector<std::string> titles;
        const char* caption;
        const char* header;
        qor::Qor::PrizeType type;
    } cases[] = {
        // The daily prize counts in hours: the hours part is the hour within the day.
        {"dailyprize", 30 * kHour, "06 : 00 : 00", {"1", "6", "0", "0"}, {"HR", "MIN", "SEC"}, "Daily Prize\nEntries",
         "Today's Prize", qor::Qor::PrizeType::Daily},
        {"weeklyprize", 30 * kHour + 65 * kSecond, "01 : 06 : 01", {"1", "6", "1", "5"}, {"DAY", "HR", "MIN"},
         "Weekly Prize\nEntries", "This Week's Prize", qor::Qor::PrizeType::Weekly},
        {"monthlyprize", 5 * kHour + 30 * 60 * kSecond, "05 : 30 : 00", {"0", "5", "30", "0"}, {"HR", "MIN", "SEC"},
         "Grand Prize\nEntries", "Current Grand Prize", qor::Qor::PrizeType::Monthly},
    };
    for (const auto& c : cases)
    {
        Start(c.featured, c.left);
        EXPECT_EQ(Time(), c.time) << c.featured;
        EXPECT_EQ(Parts(), c.parts) << c.featured;
        EXPECT_EQ(Titles(), c.titles) << c.featured;
        EXPECT_TRUE(qor::DailyPrize::CurrentTimer().IsRunning());
        // The footer's entries and a fresh per-drawing cache for the current drawing.
        EXPECT_EQ(prize->footerTicketTotal->Text(), "12,345");
        // The captions and the hub's prize picture follow the featured prize.
        EXPECT_EQ(prize->footerTicketTotalLabel->Text(), c.caption);
        EXPECT_EQ(prize->prizeHeaderLabel->Text(), c.header);
        ASSERT_TRUE(qor::Qor::GetPrizeImage());
        EXPECT_EQ(qor::Qor::GetPrizeImage()->prizeType, c.type);
        EXPECT_EQ(qor::Qor::GetPrizeImage()->prizeTexture, qor::DailyPrize::currentPrizeTexture);
        EXPECT_EQ(qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache.cacheDate, "2099-12-18");
        engine::Destroy(prize->GetObject().Parent());
        Frames(1);
    }
}

TEST_F(FooterCountdownTest, ItTicksEverySecondAndTheNextHourRefreshesThePrize)
{
    Start("weeklyprize", 2 * kHour + 1500);
    EXPECT_EQ(Time(), "02 : 00 : 01");
    Advance(1.0);
    EXPECT_EQ(Time(), "02 : 00 : 00");
    const std::size_t calls = StatusCalls();

    // The hour changes with the panel open: it closes, the status is read again and its countdown
    // takes over.
    prize->PopUi(false, false);
    int closed = 0;
    qor::Qor::DailyPrizeSwivelClosed += [&] { ++closed; };
    TimeLeft(4 * kHour + 30 * 60 * kSecond);
    engine::LogCapture log;
    Advance(1.0);
    EXPECT_TRUE(log.Contains("timer up!"));
    EXPECT_FALSE(prize->IsPanelOpen());
    ASSERT_TRUE(Settle());
    Advance(0.5);
    EXPECT_EQ(StatusCalls(), calls + 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Time().substr(0, 5), "04 : ");
    EXPECT_TRUE(qor::DailyPrize::CurrentTimer().IsRunning());
}

TEST_F(FooterCountdownTest, TheLastDayAndTheDrawingItselfEndTheCountdown)
{
    // A weekly prize a day away counts in days; one second later it is under a day and the hour has
    // changed (00 to 23): the refresh brings the hours form.
    Start("weeklyprize", 24 * kHour + 500);
    EXPECT_EQ(Time(), "01 : 00 : 00");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"DAY", "HR", "MIN"}));
    TimeLeft(24 * kHour - 5 * kSecond);
    Advance(1.0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Titles(), (std::vector<std::string>{"HR", "MIN", "SEC"}));
    EXPECT_EQ(Time().substr(0, 10), "23 : 59 : ");

    // Half a second before the drawing; then it passes: the countdown ends (a closed panel stays closed
    // and raises nothing) and the refresh runs; a status with no time left starts no countdown and the
    // labels keep their text.
    TimeLeft(500);
    ASSERT_TRUE(Run(prize->RefreshDailyPrize()));
    EXPECT_EQ(Time(), "00 : 00 : 00");
    TimeLeft(0);
    int closed = 0;
    qor::Qor::DailyPrizeSwivelClosed += [&] { ++closed; };
    const std::size_t calls = StatusCalls();
    engine::LogCapture log;
    Advance(1.0);
    EXPECT_TRUE(log.Contains("timer up!"));
    ASSERT_TRUE(Settle());
    Advance(1.0);
    EXPECT_EQ(StatusCalls(), calls + 1);
    EXPECT_FALSE(qor::DailyPrize::CurrentTimer().IsRunning());
    EXPECT_EQ(Time(), "00 : 00 : 00");
    EXPECT_EQ(closed, 0);
}

// The hours since the current drawing began decide its state; the entries earned are kept for the
// more-winners box unless the drawing is in progress.
TEST_F(FooterCountdownTest, TheContestStateFollowsTheHoursSinceTheDrawingBegan)
{
    const struct
    {
        double hoursAgo;
        State state;
    } cases[] = {{10, State::InProgress}, {30, State::PostProgress}, {72, State::PreProgress}};
    for (const auto& c : cases)
    {
        const std::string began = engine::Culture::Invariant().Format(
            engine::DateTime::Now().Add(engine::TimeSpan::FromHours(-c.hoursAgo)), "s");
        engine::json::Value contests = engine::json::Value::EmptyArray();
        contests.Push(PrizeFake::Contest(began, "2099-12-19T21:00:00", "Big Prize", "750.00"));
        contests.Push(PrizeFake::Contest("2024-04-30", "2024-04-30T21:00:00", "Old Prize", "100.00"));
        engine::json::Value manifest = engine::json::Value::EmptyObject();
        manifest.Set("contest", contests);
        fake.DailyPrize().SetManifest(manifest);
        Start("dailyprize", 5 * kHour);
        config->app_params->prizeStatusInProgressDurationHours = 24;
        config->app_params->prizeStatusPostProgressDurationHours = 48;
        auto& cache = qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache;
        cache.entriesEarned = 0;
        cache.contestDrawDate.clear();
        ASSERT_TRUE(Run(prize->RefreshDailyPrize()));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(qor::DailyPrize::CurrentPrizeState(), c.state) << c.hoursAgo;
        const bool kept = c.state != State::InProgress;
        EXPECT_EQ(cache.entriesEarned, kept ? 12345.0f : 0.0f) << c.hoursAgo;
        EXPECT_EQ(cache.contestDrawDate, kept ? "2099-12-19T21:00:00" : "") << c.hoursAgo;
        engine::Destroy(prize->GetObject().Parent());
        Frames(1);
    }
}

} // namespace
