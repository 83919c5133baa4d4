/*
 * Follows server answers into the daily prize screen and then checks how its swivel opens and
 * closes. The status feeds the entries record and both countdowns, while the manifest feeds the
 * current and previous prize and the card. SetUp prepares the answers before the screen exists,
 * Start builds it and waits for its first refresh, and Refresh runs another one after a test has
 * changed an answer. The results land in shared qor::DailyPrize state, which the tests read and
 * sometimes overwrite beforehand to prove that a refresh did or did not touch it.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Log.h"
#include "engine/image/Texture.h"

namespace
{

using Fake = qor::testsupport::FakeAppServices;
using PrizeFake = qor::testsupport::FakeDailyPrizeEndpoints;

class PrizeStatusTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = "dailyprize";
        qor::Uninav::ConfigResponse = config;
        engine::json::Value status = PrizeFake::StatusWithManifest();
        status.Set("total_entries", 12345);
        status.Set("max_game_play", true);
        status.Set("bonus_eligible", true);
        // The value is in milliseconds: 5 h and 1800 s make 19,800 s, or 19,800,000 ms, which the
        // countdowns show as "05 : 30 : 00".
        status.Set("time_to_contest_end", std::int64_t{(5 * 3600 + 1800) * 1000});
        fake.DailyPrize().SetStatus(status);
        SignIn(Levels::FULL_REG_GOLD);
    }

    // The screen starts, and with it the first refresh.
    void Start()
    {
        BuildScreen();
        ASSERT_TRUE(Settle());
    }

    // True means that the refresh ran to its end, not that the answers were usable; the failure
    // tests expect true as well.
    bool Refresh() { return Run(prize->RefreshDailyPrize()); }
    // Reads through the current prize without a check, so a current prize has to be loaded first.
    static const std::string& CurrentName() { return qor::DailyPrize::CurrentPrize()->prize->prize_name; }
};

TEST_F(PrizeStatusTest, TheStatusSetsTheEntriesAndBothCountdownsTheManifestThePrizeAndTheCard)
{
    Start();
    const auto& entries = qor::DailyPrize::userEntriesInfo;
    EXPECT_EQ(entries.UserCurrentEntriesTotal, 12345.0f);
    EXPECT_TRUE(entries.UserMaxGamePlayEntries);
    EXPECT_FALSE(entries.UserMaxEntries);
    EXPECT_TRUE(entries.UserDoublerActive);
    EXPECT_EQ(entries.UserEntriesAwarded, 0.0f);

    // Five and a half hours to the drawing, in both countdowns.
    EXPECT_TRUE(panelTimer->IsRunning());
    EXPECT_TRUE(helpTimer->IsRunning());
    EXPECT_EQ(panelTimer->timerLabel->Text(), "05 : 30 : 00");
    EXPECT_EQ(helpTimer->timerLabel->Text(), "05 : 30 : 00");
    EXPECT_EQ(helpTimer->titleThreeLabel->Text(), "SEC");

    ASSERT_TRUE(qor::DailyPrize::CurrentPrize());
    ASSERT_TRUE(qor::DailyPrize::PreviousPrize());
    EXPECT_EQ(CurrentName(), "Big Prize");
    EXPECT_EQ(qor::DailyPrize::PreviousPrize()->prize->prize_name, "Old Prize");
    EXPECT_EQ(card->titleLabel->Text(), "Big Prize");
    EXPECT_EQ(card->valueBannerLabel->Text(), "$750 VALUE");
    ASSERT_NE(qor::DailyPrize::currentPrizeTexture, nullptr);
    // The width shows that the picture was really downloaded and decoded, not just that some
    // texture was set.
    EXPECT_EQ(qor::DailyPrize::currentPrizeTexture->Width(), PrizeFake::kPictureWidth);
    EXPECT_EQ(help->earnCopy->Text(), "Earn Daily entries");
    EXPECT_EQ(help->winCopy->Text(), "Drawing at 09:00 PM");

    const auto manifest = fake.LastRequestTo("GET", PrizeFake::kManifestPath);
    ASSERT_TRUE(manifest);
    // The Host header may carry a port, so only the part before the colon is compared with the
    // assets host.
    EXPECT_EQ(manifest->Header("Host").substr(0, manifest->Header("Host").find(':')),
              fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::Assets, qor::Qor::Env));
    EXPECT_TRUE(manifest->Header("Authentication").empty()); // the token stays on the app-services host
    EXPECT_EQ(fake.CountOf("GET", "/prizes/images/Big-Prize.png"), 1u);

    // The info button opens how-it-works over the body; its close shows the body again.
    prize->infoBtn->Press();
    EXPECT_EQ(prize->bodyCanvasGroup->Alpha(), 0.0f);
    EXPECT_EQ(CountOf(QueuedEvents(), "DailyPrize_Swivel_Help"), 1);
    // Gives how-it-works time to open fully before its close button is pressed.
    Advance(1.5);
    help->closeBtn->Press();
    Advance(0.5);
    EXPECT_EQ(prize->bodyCanvasGroup->Alpha(), 1.0f);
}

TEST_F(PrizeStatusTest, AStatusThatCannotBeReadGivesTheEmptyEntriesRecord)
{
    Start();
    ASSERT_EQ(qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, 12345.0f);
    for (Fake::Failure failure : {Fake::Failure::Malformed, Fake::Failure::ServerError})
    {
        // Values other than the defaults are planted first, so the 0 and false below can only come
        // from the failed refresh. A failed status clears the record, unlike a failed manifest,
        // which keeps the prizes.
        qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal = 7;
        qor::DailyPrize::userEntriesInfo.UserMaxEntries = true;
        fake.Fail("GET", "/v1/prize/status/dailyprize", failure, 1);
        ASSERT_TRUE(Refresh());
        EXPECT_EQ(qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, 0.0f);
        EXPECT_FALSE(qor::DailyPrize::userEntriesInfo.UserMaxEntries);
    }
}

TEST_F(PrizeStatusTest, ASilverAccountAsksForNoStatusAndKeepsItsEntries)
{
    Start();
    ASSERT_EQ(qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, 12345.0f);
    SignIn(Levels::FULL_REG_SILVER);
    // Clears what was recorded up to the sign-in, so the check below sees only the requests of
    // this refresh.
    fake.ClearRequests();
    ASSERT_TRUE(Refresh());
    EXPECT_FALSE(fake.LastRequestTo("GET", "/v1/prize/status/dailyprize"));
    EXPECT_EQ(qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, 12345.0f);
}

TEST_F(PrizeStatusTest, AManifestThatCannotBeReadKeepsThePrizesAndTheCard)
{
    Start();
    ASSERT_EQ(CurrentName(), "Big Prize");
    engine::json::Value contests = engine::json::Value::EmptyArray();
    contests.Push(PrizeFake::Contest("2099-12-19", "2099-12-19T21:00:00", "New Prize", "5.00"));
    engine::json::Value manifest = engine::json::Value::EmptyObject();
    manifest.Set("contest", contests);
    fake.DailyPrize().SetManifest(manifest);

    // Only the next manifest request fails. The new contest is already in place behind it, so
    // keeping "Big Prize" shows that the unreadable answer was ignored, and the second refresh can
    // pick up "New Prize".
    fake.Fail("GET", PrizeFake::kManifestPath, Fake::Failure::Malformed, 1);
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(CurrentName(), "Big Prize");
    EXPECT_EQ(qor::DailyPrize::PreviousPrize()->prize->prize_name, "Old Prize");
    EXPECT_EQ(card->titleLabel->Text(), "Big Prize");

    // Readable again: the newest drawing becomes current; the previous one is kept (only one drawing).
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(CurrentName(), "New Prize");
    // The price "5.00" is shown without its decimals.
    EXPECT_EQ(card->valueBannerLabel->Text(), "$5 VALUE");
    EXPECT_EQ(qor::DailyPrize::PreviousPrize()->prize->prize_name, "Old Prize");
}

TEST_F(PrizeStatusTest, ADrawingThatHasPassedIsNotTakenAsTheCurrentPrize)
{
    Start();
    engine::json::Value contests = engine::json::Value::EmptyArray();
    contests.Push(PrizeFake::Contest("2024-04-01", "2024-04-01T21:00:00", "Past Prize", "5.00"));
    engine::json::Value manifest = engine::json::Value::EmptyObject();
    manifest.Set("contest", contests);
    fake.DailyPrize().SetManifest(manifest);
    // Has to exist before the refresh in order to catch the message logged during it.
    engine::LogCapture log;
    ASSERT_TRUE(Refresh());
    EXPECT_TRUE(log.Contains("No Prize info for main prize"));
    // The only contest on offer is over, so the prize from the first refresh stays instead of
    // being replaced or emptied.
    EXPECT_EQ(CurrentName(), "Big Prize");
}

TEST_F(PrizeStatusTest, TheSwivelOpensWithTheEntriesPanelAndClosesWithItsEventHalfASecondIn)
{
    Start();
    int opened = 0, closed = 0;
    qor::Qor::DailyPrizeSwivelOpened += [&] { ++opened; };
    qor::Qor::DailyPrizeSwivelClosed += [&] { ++closed; };

    prize->PopUi(true, false); // partial: the entries panel is hidden
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(panel->GetObject().ActiveSelf());
    prize->HideUi();
    Advance(1.0);
    EXPECT_EQ(closed, 1);

    prize->PopUi(false, false);
    EXPECT_TRUE(panel->GetObject().ActiveSelf());
    EXPECT_EQ(panel->entriesLabel->Text(), "12,345");
    // The entries start at scale 0 and are still there after 0.25 s. By 1.25 s their delayed
    // opening has finished.
    EXPECT_EQ(panel->entriesLayoutTransform->LocalScale().x, 0.0f);
    Advance(0.25);
    EXPECT_EQ(panel->entriesLayoutTransform->LocalScale().x, 0.0f); // its opening starts 0.5 s in
    Advance(1.0);
    EXPECT_EQ(panel->entriesLayoutTransform->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(prize->uiCanvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(prize->uiCanvasGroup->BlocksRaycasts());

    prize->HideUi();
    // The two checks enclose the half second: no event yet at 0.4375 s, one at 0.5625 s. The
    // further second then shows that it is not raised again. The count starts at 1 from the first
    // hide.
    Advance(0.4375);
    EXPECT_EQ(closed, 1);
    Advance(0.125);
    EXPECT_EQ(closed, 2);
    Advance(1.0);
    EXPECT_EQ(closed, 2);
    // The panel stays drawn while it slides away and stops taking taps once it is down.
    EXPECT_FALSE(prize->uiCanvasGroup->BlocksRaycasts());
}

TEST_F(PrizeStatusTest, DisablingTheFooterClosesTheSwivelFirstOnlyWhenAsked)
{
    Start();
    int closed = 0;
    qor::Qor::DailyPrizeSwivelClosed += [&] { ++closed; };
    prize->PopUi(false, false);
    Advance(1.0);

    prize->DisableFooterInteractions(false);
    EXPECT_FALSE(prize->FooterInteractable());
    EXPECT_TRUE(prize->IsPanelOpen());
    // Longer than the half second a closing swivel needs for its event, so an unwanted close would
    // be counted here.
    Advance(1.0);
    EXPECT_EQ(closed, 0);

    // Enabled again so that the disabled footer below is the result of the event and not left over
    // from the call above.
    prize->EnableFooterInteractions();
    qor::Qor::DisableDailyPrizeInteractions(); // the hub closes the swivel
    EXPECT_FALSE(prize->FooterInteractable());
    // The panel counts as closed at once, while the closed event follows during the wait below.
    EXPECT_FALSE(prize->IsPanelOpen());
    Advance(1.0);
    EXPECT_EQ(closed, 1);
}

} // namespace
