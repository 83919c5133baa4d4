/*
 * Drives the welcome entries popup through a daily visit: the server's count of consecutive visits
 * picks a bonus, the claim sends it, and the local day is marked as done. The popup is assembled
 * by hand under a real prize screen, while a fake server supplies the visit count and the bonus
 * answers. Most checks turn on two separate outcomes: the finished event, which lets the lobby go
 * on even after a failed bonus, and eligibility, which ends when the bonus is recorded or the
 * maximum popup closes. Requests need the host settled, and animations need the clock advanced.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/dailyprize/WelcomeEntriesPopupController.h"
#include "framework/core/QorSettings.h"
#include "framework/records/GetAppServicesConfigResponse.h"

namespace
{

using Fake = qor::testsupport::FakeAppServices;
using Popup = qor::WelcomeEntriesPopupController;

// Starts each test with a signed-in user, a settled screen and three reward values, but without a
// visit count. Tests that need a bonus call Visits first.
class WelcomeEntriesTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        // The configuration is in place before the sign-in and the screen, whose first refresh
        // runs in the Settle below.
        Configure("dailyprize", {5, 10, 20});
        SignIn(Levels::FULL_REG_GOLD);
        qor::Utils::QorDataManager::GetStoredData(); // a returning user
        BuildScreen();
        BuildPopup();
        ASSERT_TRUE(Settle());
    }

    // Replaces the whole configuration, so nothing from an earlier call survives. Tests also call
    // it midway to change the featured prize under a popup that is already built. The rules and
    // facts addresses differ from each other, so an opened one tells which prize was chosen.
    static void Configure(const std::string& featured, std::vector<std::int32_t> values)
    {
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = featured;
        config->app_params.emplace();
        config->app_params->dailyRewardsValues = std::move(values);
        config->app_params->DailyPrizeRules = "https://rules/daily";
        config->app_params->WeeklyPrizeRules = "https://rules/weekly";
        config->app_params->WeeklyPrizeFacts = "https://facts/weekly";
        config->app_params->GrandPrizeFacts = "https://facts/grand";
        qor::Uninav::ConfigResponse = config;
    }

    // Wires just the parts that all tests share; the header labels and pictures stay unset until
    // the skin test adds them. The references are filled in before the frame runs, so the popup
    // already has them on its first frame. The maximum popup is the fixture's own, which lets a
    // test close it and watch this popup react.
    void BuildPopup()
    {
        engine::Object* object = Node("Welcome Entries", &prize->GetObject());
        popup = object->AddComponent<Popup>();
        popup->canvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        popup->blockerGroup = Node("Blocker", object)->AddComponent<engine::ui::CanvasGroup>();
        popup->popupTransform = &Node("Frame", object)->TransformAs<engine::ui::RectTransform>();
        popup->entriesLabel = Text("Entries", object);
        popup->copyLabel = Text("Copy", object);
        popup->claimBtn = Btn("Claim", object);
        popup->closeBtn = Btn("Close", object);
        popup->rulesBtn = Btn("Rules", object);
        popup->factsBtn = Btn("Facts", object);
        popup->maxEntriesPopupController = maxPopup;
        Frames(1);
    }

    // Sets the fake's count and runs the status request to its end, which updates the day, the
    // bonus and the texts. A failed assertion here leaves this helper, not the calling test.
    void Visits(int consecutive)
    {
        fake.DailyPrize().SetConsecutiveVisits(consecutive);
        ASSERT_TRUE(Run(popup->GetDailyRewardStatus()));
    }

    static const std::string& Seen() { return qor::Utils::QorDataManager::GetAppIdData().dailyRewardsSeen; }

    Popup* popup = nullptr;
};

// The first skin turns on the curved header and names a copy box but no header picture; the second
// does the reverse. Between them each part is seen both on and off, and the second case also shows
// that a reskin undoes the first.
TEST_F(WelcomeEntriesTest, TheSkinPicksTheCurvedOrTheStraightHeader)
{
    engine::Object* frame = &popup->popupTransform->GetObject();
    popup->headerLabelFg = Text("Header", frame);
    popup->headerLabelBg = Text("Header Shadow", frame);
    engine::Object* curved = Node("Curved", frame);
    popup->curvedHeaderLabelFg = Text("Curved Header", curved);
    popup->curvedHeaderLabelBg = Text("Curved Header Shadow", curved);
    popup->copyContainerImage = Picture("Copy Box", frame);
    popup->headerImage = Picture("Header Art", frame);
    const struct
    {
        const char* skin;
        bool curved, copyBox, headerArt;
    } cases[] = {{R"({"type":"WelcomeEntriesData","enableCurvedHeader":true,"copyContainer":"Box"})", true, true, false},
                 {R"({"type":"WelcomeEntriesData","enableHeaderImage":true})", false, false, true}};
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.skin);
        // Each skin gets a resource name of its own, Welcome0 and then Welcome1, and the settings
        // must point to it before Reskin looks it up.
        const std::string name = "Welcome" + std::to_string(n++);
        resources[name] = c.skin;
        qor::QorSettings::Instance().welcomeEntriesSkin = name;
        popup->Reskin();
        EXPECT_EQ(popup->headerLabelFg->GetObject().ActiveSelf(), !c.curved);
        EXPECT_EQ(popup->headerLabelBg->GetObject().ActiveSelf(), !c.curved);
        EXPECT_EQ(popup->curvedHeaderLabelFg->GetObject().ActiveSelf(), c.curved);
        EXPECT_EQ(popup->copyContainerImage->Enabled(), c.copyBox);
        EXPECT_EQ(popup->headerImage->GetObject().ActiveSelf(), c.headerArt);
    }
}

// The count is a 1-based place in the list 5, 10, 20, held at the last one: 2 visits give 10, 3
// give 20, and 9 still give 20. The case with 1 visit comes last so that the bonus is 5, the
// lowest, when the unusable answers follow.
TEST_F(WelcomeEntriesTest, TheBonusGrowsWithTheVisitsUpToTheLastValue)
{
    const struct
    {
        int consecutive;
        int bonus;
    } cases[] = {{2, 10}, {3, 20}, {9, 20}, {1, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.consecutive);
        Visits(c.consecutive);
        EXPECT_EQ(popup->CurrentDay(), c.consecutive);
        EXPECT_EQ(popup->BonusAmount(), c.bonus);
        // The two bytes are the UTF-8 form of the multiplication sign, so a bonus of 10 reads as
        // ×10.
        EXPECT_EQ(popup->entriesLabel->Text(), "\xC3\x97" + std::to_string(c.bonus));
        EXPECT_NE(popup->copyLabel->Text().find(std::to_string(c.bonus) + " Entries"), std::string::npos);
        EXPECT_NE(popup->copyLabel->Text().find("Daily Prize"), std::string::npos);
    }
    // A count below 1 and an answer that cannot be read keep the bonus.
    Visits(0);
    EXPECT_EQ(popup->BonusAmount(), 5);
    // The fake now counts 3 visits, which would give 20 if the answer were read, so a bonus of 5
    // shows that it was not.
    fake.Fail("GET", "/v1/reward/daily", Fake::Failure::Malformed, 1);
    fake.DailyPrize().SetConsecutiveVisits(3);
    ASSERT_TRUE(Run(popup->GetDailyRewardStatus()));
    EXPECT_EQ(popup->CurrentDay(), 0);
    EXPECT_EQ(popup->BonusAmount(), 5);
}

// The copy text is written by the status request, so Visits must follow Configure. The buttons
// look up the featured prize when pressed: after the change to the monthly prize, the facts button
// opens the grand prize's facts without another request.
TEST_F(WelcomeEntriesTest, TheWeeklyPrizeNamesItsGrandPrizeAndOpensItsRulesAndFacts)
{
    Configure("weeklyprize", {5, 10, 20});
    Visits(2);
    EXPECT_NE(popup->copyLabel->Text().find("Weekly Grand Prize"), std::string::npos);
    std::vector<std::string> opened;
    qor::Qor::UrlClickedEvent += [&](const std::string& url) { opened.push_back(url); };
    popup->rulesBtn->Press();
    popup->factsBtn->Press();
    Configure("monthlyprize", {5});
    popup->factsBtn->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://rules/weekly", "https://facts/weekly", "https://facts/grand"}));
}

TEST_F(WelcomeEntriesTest, EligibleOncePerLocalDayOnlyAfterTheBonusIsRecorded)
{
    EXPECT_TRUE(Popup::IsEligible());
    Visits(2);
    qor::DailyPrize::Instance->PopWelcomeEntries(0, true);
    Advance(1.0);
    EXPECT_EQ(popup->canvasGroup->Alpha(), 1.0f);

    // A bonus the server does not record leaves the day open, yet the lobby goes on.
    int finished = 0;
    qor::Qor::DailyRewardsFinished += [&] { ++finished; };
    // The failure covers one call, so the first claim goes unrecorded and the second, after
    // ResetUi, succeeds.
    fake.Fail("PUT", "/v1/prize/bonus/dailyprize", Fake::Failure::ServerError, 1);
    popup->claimBtn->Press();
    ASSERT_TRUE(Settle());
    popup->FinishDailyRewards(); // the streak's finish
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Popup::IsEligible());

    popup->ResetUi();
    popup->claimBtn->Press();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(popup->BonusRecorded());
    // Eligibility is checked after this finish as well as after the first one; the difference
    // between the two is whether the bonus was recorded. Two visits make the recorded body 10
    // entries.
    popup->FinishDailyRewards();
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(Popup::IsEligible());
    const auto bonus = fake.LastRequestTo("PUT", "/v1/prize/bonus/dailyprize");
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->body, R"({"entries":10})");

    // After local midnight the popup is due again.
    clock->Advance(engine::TimeSpan::FromDays(1));
    EXPECT_TRUE(Popup::IsEligible());
}

TEST_F(WelcomeEntriesTest, AClaimAtTheMaximumOpensTheMaxPopupAndMarksTheDayWhenItCloses)
{
    Visits(2);
    // The maximum is set before InitButtons and PopUi run, so both see a user who can earn no
    // more.
    qor::DailyPrize::userEntriesInfo.UserMaxEntries = true;
    popup->InitButtons();
    int opened = 0, finished = 0;
    qor::Qor::MaxEntriesOpened += [&] { ++opened; };
    qor::Qor::DailyRewardsFinished += [&] { ++finished; };
    popup->PopUi(0, true);
    Advance(1.0);
    // Drops the earlier traffic, so the final count of zero bonus requests speaks for the claim
    // and what follows it.
    fake.ClearRequests();
    popup->claimBtn->Press();
    // The maximum popup opens between 0.3125 and 0.375 seconds after the claim. Both steps are
    // exact binary fractions, so rounding cannot shift the boundary. The day is still open at that
    // point, since opening the popup does not mark it.
    Advance(0.3125);
    EXPECT_EQ(opened, 0);
    Advance(0.0625);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(prize->IsPanelOpen());
    EXPECT_TRUE(Popup::IsEligible());
    Advance(1.0);
    maxPopup->CloseModal();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Popup::IsEligible());
    // Opening and closing the maximum popup again must not finish the rewards twice; the claim's
    // reaction to the closing happens once.
    maxPopup->OpenModal();
    Advance(1.0);
    maxPopup->CloseModal();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fake.CountOf("PUT", "/v1/prize/bonus/dailyprize"), 0u);
}

} // namespace

namespace
{

// A first-time user never sees the popup: its alpha stays at 0 while the bonus is sent without a
// claim. The unreadable answer still raises the finished event but keeps the day open, so the same
// call can be repeated, and the second one closes the day. Three visits give the 20 entries in the
// body and the stored day count of 3.
TEST_F(WelcomeEntriesTest, AFirstTimeUserGetsTheBonusSilentlyAndTheDayOnlyOnceItIsRecorded)
{
    ASSERT_TRUE(qor::Qor::IsFirstTimeUser()); // installed today
    Visits(3);
    int finished = 0;
    qor::Qor::DailyRewardsFinished += [&] { ++finished; };

    fake.Fail("PUT", "/v1/prize/bonus/dailyprize", Fake::Failure::Malformed, 1);
    qor::Qor::PopWelcomeEntries(0, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Popup::IsEligible());
    EXPECT_EQ(popup->canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(popup->canvasGroup->BlocksRaycasts());

    qor::Qor::PopWelcomeEntries(0, false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(Popup::IsEligible());
    EXPECT_EQ(fake.LastRequestTo("PUT", "/v1/prize/bonus/dailyprize")->body, R"({"entries":20})");
    const auto* days = engine::sdk::FindValue(qor::QorUserService::UserData, "UConcurrentDays");
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(engine::sdk::ValueText(*days), "3");
}

// The visit count is loaded first, so a bonus of 10 is ready and the cleared flag is what stops
// it. Silence is checked three ways: no popup, no stored day count and no bonus request.
TEST_F(WelcomeEntriesTest, BeforeTheDailyPrizeIsInitialisedTheWelcomeEntriesDoNothing)
{
    Visits(2);
    qor::DailyPrize::IsInitialized = false;
    qor::Qor::PopWelcomeEntries(0, true);
    ASSERT_TRUE(Settle());
    Advance(1.0);
    EXPECT_EQ(popup->canvasGroup->Alpha(), 0.0f);
    EXPECT_EQ(engine::sdk::FindValue(qor::QorUserService::UserData, "UConcurrentDays"), nullptr);
    EXPECT_EQ(fake.CountOf("PUT", "/v1/prize/bonus/dailyprize"), 0u);
}

// Clearing the requests leaves just this refresh's calls in the list, so the last entry shows the
// order. The bonus of 10 then proves that the status answer was applied before the refresh ended.
TEST_F(WelcomeEntriesTest, TheRefreshEndsWithTheDailyVisitStatus)
{
    fake.DailyPrize().SetConsecutiveVisits(2);
    fake.ClearRequests();
    ASSERT_TRUE(Run(prize->RefreshDailyPrize()));
    const auto calls = Requests();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "GET /v1/reward/daily");
    EXPECT_EQ(popup->BonusAmount(), 10);
    EXPECT_TRUE(prize->IsDailyRewardsAvailable());
}

} // namespace
