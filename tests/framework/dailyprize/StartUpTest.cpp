#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/dailyprize/DailyPrizeScreen.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Log.h"

namespace
{

using Fake = qor::testsupport::FakeAppServices;
using PrizeFake = qor::testsupport::FakeDailyPrizeEndpoints;
using State = qor::Qor::DailyPrizeFooterState;

// The controller's start-up: the wait for the remote configuration, its switch, and the retry that
// runs every 60 seconds while the daily prize is off.
class StartUpTest : public DailyPrizeFixture
{
protected:
    static constexpr const char* kStatusPath = "/v1/prize/status/dailyprize";

    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = "dailyprize";
        config->app_params.emplace();
        config->app_params->privacyPolicy = "https://example.test/privacy";
        config->app_params->DailyPrizeRules = "https://example.test/rules";
        config->app_params->DailyPrizeFacts = "https://example.test/facts";
        // Half past the hour: the footer's countdown runs on through the test without refreshing.
        engine::json::Value status = PrizeFake::StatusWithManifest();
        status.Set("time_to_contest_end", std::int64_t{(5 * 3600 + 1800) * 1000});
        fake.DailyPrize().SetStatus(status);
    }

    // The screen as the app lays it out, under a group of its own (as the app's template has it), started.
    void BuildAppScreen()
    {
        engine::Object* canvas = Node("Framework Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Object* root = Node("Daily Prize", canvas);
        auto& rect = root->TransformAs<engine::ui::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsets({0, 0}, {0, 0});
        screenGroup = root->AddComponent<engine::ui::CanvasGroup>();
        prize = qor::DailyPrizeScreen::Build(*root);
        view = prize->GetComponent<qor::DailyPrizeView>();
        Frames(1);
    }
    engine::ui::CanvasGroup& Footer() { return *prize->footerCanvasGroup.Get(); }
    std::size_t StatusCalls() const { return fake.CountOf("GET", kStatusPath); }
    // Game time in steps of a second, then the server's answers.
    bool Wait(double seconds)
    {
        Advance(seconds, 1.0f);
        return Settle();
    }

    std::shared_ptr<qor::Responses::GetAppServicesConfigResponse> config;
    engine::ui::CanvasGroup* screenGroup = nullptr;
};

TEST_F(StartUpTest, TheDailyPrizeWaitsForTheConfigurationAndThenShowsItsFooterAndLinks)
{
    // Nobody signed in and no configuration: the prize stays off, the screen and its footer
    // invisible, the footer inert.
    qor::Uninav::ConfigResponse.reset();
    BuildAppScreen();
    Frames(3);
    EXPECT_FALSE(qor::DailyPrize::IsInitialized);
    EXPECT_FALSE(qor::Qor::IsDailyPrizeTurnedOn());
    EXPECT_EQ(screenGroup->Alpha(), 0.0f);
    EXPECT_EQ(Footer().Alpha(), 0.0f);
    EXPECT_FALSE(Footer().BlocksRaycasts());
    const engine::Vector2 pivot = prize->GetObject().TransformAs<engine::ui::RectTransform>().Pivot();
    EXPECT_EQ(pivot.x, 0.5f);
    EXPECT_EQ(pivot.y, 0.0f);
    int posted = 0, completed = 0;
    qor::Qor::PrizeEntriesPosted +=
        [&posted](int awarded, int total) { posted += awarded == 0 && total == 0; };
    qor::Qor::DailyPrizeSubmissionComplete += [&completed] { ++completed; };
    qor::Qor::SubmitDailyPrize(false);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(completed, 1);
    qor::Qor::ShowDailyPrizeFooter(State::Full, false);
    Frames(2);
    EXPECT_EQ(qor::Qor::GetCurrentFooterState(), State::None);

    qor::Uninav::ConfigResponse = config;
    Frames(2);
    EXPECT_TRUE(qor::DailyPrize::IsInitialized);
    EXPECT_EQ(screenGroup->Alpha(), 1.0f);
    EXPECT_EQ(Footer().Alpha(), 1.0f);
    EXPECT_TRUE(Footer().BlocksRaycasts());
    // The footer rests hidden until the game asks for it.
    EXPECT_EQ(prize->GetFooterState(), State::None);
    EXPECT_EQ(prize->headerLabel->Text(), "<link=\"https://example.test/privacy\">Privacy Policy</link>|  "
                                          "<link=\"https://example.test/rules\">Official Rules</link>  |  "
                                          "<link=\"https://example.test/facts\">Prize Facts</link>");
    qor::Qor::ShowDailyPrizeFooter(State::Full, false);
    Frames(2);
    EXPECT_EQ(qor::Qor::GetCurrentFooterState(), State::Full);
    // The footer's ticket is where flying entries land.
    ASSERT_TRUE(prize->footerTicketIcon);
    EXPECT_EQ(qor::Qor::GetPrizeFooterTicketIcon(),
              &prize->footerTicketIcon->GetObject().TransformAs<engine::ui::RectTransform>());
}

TEST_F(StartUpTest, AConfigurationThatComesAfterTheConnectionStartsThePrizeWithItsStatus)
{
    // The retry's first attempt finds no connection; the user and then the configuration arrive
    // within its minute: the start-up reads the status itself, once.
    qor::Uninav::ConfigResponse.reset();
    BuildAppScreen();
    Frames(2);
    SignIn(Levels::FULL_REG_GOLD);
    qor::Uninav::ConfigResponse = config;
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(qor::DailyPrize::IsInitialized);
    EXPECT_EQ(StatusCalls(), 1u);
    ASSERT_TRUE(qor::DailyPrize::CurrentPrize());
    EXPECT_EQ(qor::DailyPrize::CurrentPrize()->prize->prize_name, "Big Prize");
    ASSERT_TRUE(Wait(60));
    EXPECT_EQ(StatusCalls(), 1u);
}

TEST_F(StartUpTest, TheSwitchKeepsTheDailyPrizeOffThroughAnsweredStatusCallsUntilItIsTurnedOn)
{
    config->app_params->disableDailyPrize = true;
    qor::Uninav::ConfigResponse = config;
    SignIn(Levels::FULL_REG_GOLD);
    BuildAppScreen();
    ASSERT_TRUE(Settle());
    // The retry asked at once and was answered; the prize stays off and its footer transparent.
    EXPECT_EQ(StatusCalls(), 1u);
    EXPECT_FALSE(qor::DailyPrize::IsInitialized);
    EXPECT_EQ(Footer().Alpha(), 0.0f);
    EXPECT_FALSE(Footer().BlocksRaycasts());
    qor::Qor::ShowDailyPrizeFooter(State::Full, false);
    Frames(2);
    EXPECT_EQ(qor::Qor::GetCurrentFooterState(), State::None);
    // Nothing is left in flight: the refresh chain still runs.
    ASSERT_TRUE(Run(prize->RefreshDailyPrize()));
    EXPECT_EQ(StatusCalls(), 2u);

    // A minute on the retry asks again; once the configuration turns the prize on, the next answer
    // starts it with its footer.
    ASSERT_TRUE(Wait(60));
    EXPECT_EQ(StatusCalls(), 3u);
    EXPECT_FALSE(qor::DailyPrize::IsInitialized);
    config->app_params->disableDailyPrize = false;
    ASSERT_TRUE(Wait(60));
    EXPECT_EQ(StatusCalls(), 4u);
    EXPECT_TRUE(qor::DailyPrize::IsInitialized);
    EXPECT_EQ(Footer().Alpha(), 1.0f);
    EXPECT_TRUE(Footer().BlocksRaycasts());
    // On, the retry stops.
    ASSERT_TRUE(Wait(120));
    EXPECT_EQ(StatusCalls(), 4u);
}

TEST_F(StartUpTest, AFailedStatusCallTurnsThePrizeOffAndTheRetryTurnsItOnAgainAMinuteLater)
{
    qor::Uninav::ConfigResponse = config;
    SignIn(Levels::FULL_REG_GOLD);
    BuildAppScreen();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(qor::DailyPrize::IsInitialized);
    prize->ShowFooter(false, false);
    Frames(2);
    ASSERT_EQ(prize->GetFooterState(), State::Full);

    // The failure hides the footer and switches the prize off; the retry asks again at once (and
    // fails once more), then a minute later, when the answer turns the prize back on.
    fake.Fail("GET", kStatusPath, Fake::Failure::ServerError, 2);
    const std::size_t before = StatusCalls();
    ASSERT_TRUE(Run(prize->RefreshDailyPrize()));
    EXPECT_FALSE(qor::DailyPrize::IsInitialized);
    ASSERT_TRUE(Wait(1));
    EXPECT_EQ(prize->GetFooterState(), State::None);
    EXPECT_EQ(StatusCalls(), before + 2);
    EXPECT_FALSE(qor::DailyPrize::IsInitialized);
    ASSERT_TRUE(Wait(60));
    EXPECT_EQ(StatusCalls(), before + 3);
    EXPECT_TRUE(qor::DailyPrize::IsInitialized);
    ASSERT_TRUE(Wait(60));
    EXPECT_EQ(StatusCalls(), before + 3);
}

TEST_F(StartUpTest, AManifestWithoutACurrentDrawingTurnsThePrizeOff)
{
    qor::Uninav::ConfigResponse = config;
    SignIn(Levels::FULL_REG_GOLD);
    BuildAppScreen();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(qor::DailyPrize::IsInitialized);
    ASSERT_TRUE(qor::DailyPrize::CurrentPrize());
    prize->ShowFooter(false, false);
    Frames(2);
    ASSERT_EQ(prize->GetFooterState(), State::Full);

    // A manifest whose newest drawing is over: the footer goes down with the prize.
    engine::json::Value past = engine::json::Value::EmptyArray();
    past.Push(PrizeFake::Contest("2024-04-01", "2024-04-01T21:00:00", "Past Prize", "5.00"));
    engine::json::Value manifest = engine::json::Value::EmptyObject();
    manifest.Set("contest", past);
    fake.DailyPrize().SetManifest(manifest);
    {
        engine::LogCapture log;
        ASSERT_TRUE(Run(prize->RefreshDailyPrize()));
        // The retry starts at once and meets the same manifest.
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(log.Contains("Daily Prize SetPrizeData Exception: No Prize info for main prize"));
    }
    EXPECT_FALSE(qor::DailyPrize::IsInitialized);
    Advance(1);
    EXPECT_EQ(prize->GetFooterState(), State::None);
    // The prizes held stay, and nothing is left in flight.
    EXPECT_EQ(qor::DailyPrize::CurrentPrize()->prize->prize_name, "Big Prize");
    fake.DailyPrize().SetManifest(PrizeFake::DefaultManifest());
    ASSERT_TRUE(Run(prize->RefreshDailyPrize()));
    EXPECT_TRUE(qor::DailyPrize::IsInitialized);
}

} // namespace
