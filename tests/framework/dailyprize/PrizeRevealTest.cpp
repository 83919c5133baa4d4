/*
 * Drives the prize reveal popup through its screens: the drawing result, the winner, and the gift
 * box with its bonus claim. The base fixture wires the popup by hand onto the real screen, opens
 * it directly, and then moves it along by pressing buttons and advancing time, while a fake
 * endpoint answers the claim. The derived fixture starts a step earlier: it loads a manifest and a
 * status, and lets PopPrizeReveal decide whether anything opens, which screen it is and how large
 * the bonus is. Outcomes are read from widget alphas and scales, the stored data, the recorded
 * requests and a counter of PrizeRevealComplete events. MakeReveal has to run before any helper
 * that uses the popup.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"
#include "tests/support/framework/FakePrizeRewardEndpoints.h"

#include "framework/core/QorDataManager.h"
#include "framework/dailyprize/PrizeRevealPopupController.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetDailyPrizeStatusResponse.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/image/Texture.h"

#include <vector>

namespace
{

using Reveal = qor::Objects::Controllers::DailyPrize::PrizeRevealPopupController;
using qor::Responses::Contest;
using qor::Responses::Winner;

// Uses one time for both the end and the drawing, so an empty string leaves the contest with no
// readable date of its own. The winner is set only when a first name is given; otherwise the
// contest has none. The winner's selection date is fixed at 2024-04-30.
Contest MakeContest(const std::string& name, const std::string& time, const std::string& first = "",
                    const std::string& last = "")
{
    Contest contest;
    contest.end_time = time;
    contest.drawing_time = time;
    contest.prize = qor::Responses::Prize{};
    contest.prize->prize_name = name;
    if (!first.empty())
    {
        Winner winner;
        winner.first_name = first;
        winner.last_name = last;
        winner.date_selected = "2024-04-30T22:00:00";
        contest.winner = winner;
    }
    return contest;
}

class PrizeRevealTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        // app_params has to hold a value before a test can switch one of its flags through config,
        // as the claim test does after the screen is built.
        config->app_params.emplace();
        qor::Uninav::ConfigResponse = config;
        rewards = std::make_unique<qor::testsupport::FakePrizeRewardEndpoints>(fake);
        // Gold matters here: a refresh with a silver account does not ask for the prize status at
        // all.
        SignIn(Levels::FULL_REG_GOLD);
    }

    static engine::ui::CanvasGroup* Group(const char* name, engine::Object* parent)
    {
        return Node(name, parent)->AddComponent<engine::ui::CanvasGroup>();
    }

    Reveal* MakeReveal()
    {
        // The screen comes first because the popup's objects and the footer ticket are parented to
        // the prize object it creates.
        BuildScreen();
        engine::Object* root = &prize->GetObject();
        engine::Object* object = Node("Prize Reveal", root);
        reveal = object->AddComponent<Reveal>();
        reveal->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        reveal->blockerCanvasGroup = Group("Blocker", object);
        reveal->popupPanelContainerTransform = &Node("Panel", object)->TransformAs<engine::ui::RectTransform>();
        reveal->drawingCanvasGroup = Group("Drawing", object);
        reveal->drawingPrizeLabel = Text("Drawing Prize", object);
        reveal->drawingConfirmBtn = Btn("Drawing Confirm", object);
        reveal->drawingTopCloseBtn = Btn("Drawing Close", object);
        reveal->drawingPrizeContainerBg = Picture("Drawing Container", object);
        reveal->prizeRevealCanvasGroup = Group("Gift Box Screen", object);
        reveal->prizeCanvasGroup = Group("Prize Group", object);
        reveal->bonusCanvasGroup = Group("Bonus", object);
        reveal->bonusLabelContainerTransform = &Node("Bonus Copy", object)->TransformAs<engine::ui::RectTransform>();
        reveal->bonusUnclaimedCopyLabel = Text("Unclaimed", object);
        reveal->bonusClaimedCopyLabel = Text("Claimed", object);
        reveal->prizeRevealUnwrapBtn = Btn("Unwrap", object);
        reveal->prizeRevealClaimBtn = Btn("Claim", object);
        reveal->prizeRevealConfirmBtn = Btn("Confirm", object);
        reveal->prizeRevealTopCloseBtn = Btn("Close", object);
        reveal->prizeRevealBoxImage = Picture("Box", object);
        reveal->confettiParticleSystem = Node("Confetti", object)->AddComponent<engine::fx::ParticleSystem>();
        reveal->winnerRevealCanvasGroup = Group("Winner", object);
        reveal->winnerRevealDateLabel = Text("Winner Date", object);
        reveal->winnerRevealPrizeLabel = Text("Winner Prize", object);
        reveal->winnerRevealNameLabel = Text("Winner Name", object);
        reveal->winnerRevealConfirmBtn = Btn("Winner Confirm", object);
        reveal->winnerRevealTopCloseBtn = Btn("Winner Close", object);
        reveal->entriesParticleSystem = Node("Tickets", object)->AddComponent<engine::fx::ParticleSystem>();
        reveal->accessiblePrizeRevealConfirmBtn =
            reveal->prizeRevealConfirmBtn->GetObject().AddComponent<engine::access::AccessibleButton>();
        engine::Object* cardHolder = Node("Reveal Card Holder", object);
        // BuildCard leaves its result in the card member. The panel's own card is put aside and
        // restored afterwards, so the popup gets a separate card and later uses of card still mean
        // the one on the panel.
        Card* panelCard = card;
        BuildCard(cardHolder);
        reveal->prizeContainer = card;
        card = panelCard;
        engine::Object* ticket = Node("Footer Ticket", root);
        ticket->AddComponent<engine::ui::Image>();
        // x = 900 is where the flying tickets have to arrive; the claim test compares the last
        // ticket's position with it.
        ticket->GetTransform().SetPosition({900, 100, 0});
        prize->FooterTicketTransform = &ticket->TransformAs<engine::ui::RectTransform>();
        prize->prizeRevealPopupController = reveal;
        // All references are set before this frame, because it is the first one in which the
        // finished popup runs.
        Frames(1);
        reveal->prizeContainer->GetTransform().SetPosition({300, 1200, 0});
        // Each call adds another listener, so MakeReveal is meant to run once per test; a second
        // call would count every completion twice.
        qor::Qor::PrizeRevealComplete += [this] { ++completed; };
        return reveal;
    }

    // The old contest ended in 2024 and the next one lies in 2099. showCurrentPrize decides what
    // the confirm button does: false closes the popup, true leads on to the gift box. The delay is
    // in seconds of advanced time.
    void OpenDrawing(bool showCurrentPrize, int bonus = 0, float delay = 0)
    {
        reveal->OpenPrizeDrawingModal(MakeContest("Old Prize", "2024-04-30T21:00:00"), texture,
                                      MakeContest("Big Prize", "2099-12-18T21:00:00"), texture, showCurrentPrize,
                                      bonus, qor::DailyPrize::PrizeRevealRewardName, delay);
    }
    // Opens the gift box and unwraps it (the bonus area is up at the end).
    void Unwrap(int bonus)
    {
        // Each wait lets one stage finish before the next press: 1 s for the drawing screen to
        // come up, 0.6 s for the change to the gift box, and 3 s for the unwrapping to reach the
        // bonus area. A test that wants to interrupt the unwrapping has to go through these steps
        // itself with a shorter last wait.
        OpenDrawing(true, bonus);
        Advance(1);
        reveal->drawingConfirmBtn->Press();
        Advance(0.6);
        reveal->prizeRevealUnwrapBtn->Press();
        Advance(3);
    }
    // The flying tickets are siblings of the footer ticket and are told apart by their exact name.
    // They are returned in child order, so back() is the last one in the hierarchy.
    std::vector<engine::Object*> FlyingTickets() const
    {
        std::vector<engine::Object*> out;
        for (engine::Object* child : prize->FooterTicketTransform->GetObject().Parent()->Children())
            if (child->Name() == "Footer Ticket (Flying)")
                out.push_back(child);
        return out;
    }
    // Frames until the claim's answer has been handled.
    bool WaitForClaim()
    {
        // Both conditions are needed. Before the claim is sent nothing is pending either, so the
        // pending count alone could end the wait too early; the PUT alone would end it before the
        // answer is in. Recorded requests stay in the fake, so a second claim in the same test
        // would need them cleared first.
        return qor::testsupport::RunFramesUntil([this] { return !fake.RequestsTo("PUT", "/v1/prize/reward/monthlyprize").empty() &&
                                                                 engine::HttpClient::Shared().PendingCount() == 0; },
                                                 2000, std::chrono::milliseconds(2));
    }

    std::shared_ptr<qor::Responses::GetAppServicesConfigResponse> config;
    std::unique_ptr<qor::testsupport::FakePrizeRewardEndpoints> rewards;
    // One picture stands for both prizes. It has to exist, since a reveal started by the screen
    // without the previous prize's picture opens nothing.
    std::shared_ptr<engine::Texture> texture = std::make_shared<engine::Texture>(4, 2);
    Reveal* reveal = nullptr;
    // Number of PrizeRevealComplete events so far. Tests with several rounds set it back to 0 or
    // count on from the earlier value.
    int completed = 0;
};

// The checks sit close around the 2 s delay: at 1.9 s the popup is still invisible, at 2.1 s it is
// fully drawn. Input is blocked from the opening call onwards, so nothing behind the popup can be
// used while it is still on its way.
TEST_F(PrizeRevealTest, ADelayedRevealBlocksInputAtOnceAndAppearsAfterTheDelay)
{
    MakeReveal();
    auto& reader = engine::access::ScreenReader::Instance();
    OpenDrawing(false, 0, 2);
    EXPECT_FALSE(prize->FooterInteractable());
    EXPECT_TRUE(reader.IsInputBlocked());
    Advance(1.9);
    EXPECT_FLOAT_EQ(reveal->mainCanvasGroup->Alpha(), 0);
    // The reveal is marked as seen when it appears, not when it is requested, so the mark is still
    // empty during the delay.
    EXPECT_TRUE(qor::Utils::QorDataManager::GetStoredData().prizeRevealSeen.empty());
    Advance(0.2);
    EXPECT_FLOAT_EQ(reveal->mainCanvasGroup->Alpha(), 1);
    EXPECT_FALSE(qor::Utils::QorDataManager::GetStoredData().prizeRevealSeen.empty());
    // The block outlasts the appearance: it still holds at 2.1 s and has been lifted by 2.6 s.
    EXPECT_TRUE(reader.IsInputBlocked());
    Advance(0.5);
    EXPECT_FALSE(reader.IsInputBlocked());
    EXPECT_EQ(reveal->drawingPrizeLabel->Text(), "Old Prize");
}

TEST_F(PrizeRevealTest, ConfirmClosesOrMovesOnToTheGiftBox)
{
    MakeReveal();
    OpenDrawing(false);
    Advance(1);
    reveal->drawingConfirmBtn->Press();
    Advance(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(reveal->mainCanvasGroup->Alpha(), 0);
    EXPECT_TRUE(prize->FooterInteractable());

    // The same popup is opened again after closing. Now confirm swaps the drawing screen for the
    // gift box, and completed stays at 1 because the popup is still open.
    OpenDrawing(true);
    Advance(1);
    reveal->drawingConfirmBtn->Press();
    Advance(0.6);
    EXPECT_FLOAT_EQ(reveal->prizeRevealCanvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(reveal->drawingCanvasGroup->Alpha(), 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(PrizeRevealTest, TheWinnerScreenNamesTheWinnerAndFallsBackToTheSelectionDate)
{
    MakeReveal();
    // The empty time leaves the contest without an end or drawing date, so the date label has to
    // come from the winner's selection date, 2024-04-30T22:00:00, which reads "Tuesday, April 30,
    // 2024". The labels are checked without advancing time because the opening call fills them.
    Contest previous = MakeContest("Old Prize", "", "Jane", "Doe");
    reveal->OpenPrizeWinnerRevealModal(previous, texture, MakeContest("Big Prize", "2099-12-18T21:00:00"), texture,
                                       false, 0, "", 0);
    EXPECT_EQ(reveal->winnerRevealNameLabel->Text(), "Jane Doe.");
    EXPECT_EQ(reveal->winnerRevealDateLabel->Text(), "Tuesday, April 30, 2024");
    EXPECT_EQ(reveal->winnerRevealPrizeLabel->Text(), "Old Prize");
}

TEST_F(PrizeRevealTest, ClosingDuringTheGiftBoxStopsTheParticlesAndCompletesOnce)
{
    MakeReveal();
    OpenDrawing(true, 5);
    Advance(1);
    reveal->drawingConfirmBtn->Press();
    Advance(0.6);
    reveal->prizeRevealUnwrapBtn->Press();
    // Half of the 3 s that Unwrap allows, so the close button is pressed while the confetti is
    // still playing.
    Advance(1.5);
    EXPECT_TRUE(reveal->confettiParticleSystem->IsPlaying());
    reveal->prizeRevealTopCloseBtn->Press();
    reveal->prizeRevealTopCloseBtn->Press(); // its listeners are gone
    Advance(1);
    EXPECT_FALSE(reveal->confettiParticleSystem->IsPlaying());
    EXPECT_EQ(reveal->confettiParticleSystem->ParticleCount(), 0);
    EXPECT_EQ(completed, 1);
    // Long enough for any leftover step of the interrupted unwrapping to run; a second completion
    // would show up here.
    Advance(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(PrizeRevealTest, WithoutABonusOrAtAMaximumOnlyConfirmIsOffered)
{
    MakeReveal();
    // The claim is offered only when there is a bonus and neither maximum has been reached. The
    // first three rows each break one of these conditions, and the last row meets them all.
    const struct
    {
        int bonus;
        bool maxEntries;
        bool maxBonus;
        bool offered;
    } cases[] = {{0, false, false, false}, {5, true, false, false}, {5, false, true, false}, {5, false, false, true}};
    for (const auto& c : cases)
    {
        // Set before the popup opens, so the limits are in place whenever it reads them. Each row
        // writes both flags because the record is shared and would otherwise keep the previous
        // row's values.
        qor::DailyPrize::userEntriesInfo.UserMaxEntries = c.maxEntries;
        qor::DailyPrize::userEntriesInfo.UserMaxBonusEntries = c.maxBonus;
        Unwrap(c.bonus);
        // The buttons are shown and hidden by scale, 1 or 0, and exactly one of the two is visible
        // in each row.
        EXPECT_EQ(reveal->prizeRevealClaimBtn->GetTransform().LocalScale().x, c.offered ? 1 : 0) << c.bonus;
        EXPECT_EQ(reveal->prizeRevealConfirmBtn->GetTransform().LocalScale().x, c.offered ? 0 : 1) << c.bonus;
        // The bonus area comes up in every row, even when there is nothing to claim.
        EXPECT_FLOAT_EQ(reveal->bonusCanvasGroup->Alpha(), 1);
        if (c.offered)
        {
            EXPECT_EQ(reveal->bonusUnclaimedCopyLabel->Text(), "Earn <b>5</b> bonus <b>Entries!</b>");
        }
        // Closes the popup and lets it finish before the next row opens it again.
        reveal->CloseModal();
        Advance(0.5);
    }
}

// ClaimedSpeech is static, so no popup is needed. The values 1 and 2 cover the singular and the
// plural wording.
TEST_F(PrizeRevealTest, TheClaimedSpeechCountsEntries)
{
    EXPECT_EQ(Reveal::ClaimedSpeech(1), "You claimed 1 bonus entry!");
    EXPECT_EQ(Reveal::ClaimedSpeech(2), "You claimed 2 bonus entries!");
}

TEST_F(PrizeRevealTest, AClaimRecordsTheRewardAndFliesTenTicketsToTheFooter)
{
    MakeReveal();
    config->app_params->enablePrizeRevealClaimRewardAd = true; // no video is available: the claim goes at once
    Unwrap(5);
    reveal->prizeRevealClaimBtn->Press();
    ASSERT_TRUE(WaitForClaim());
    const auto request = fake.LastRequestTo("PUT", "/v1/prize/reward/monthlyprize");
    ASSERT_TRUE(request);
    // The request carries the reward name that OpenDrawing handed to the popup.
    EXPECT_NE(request->body.find("\"reward_name\":\"vxr_hufgq_xawheo_psvvehd\""), std::string::npos);
    EXPECT_NE(request->body.find("\"accept\":true"), std::string::npos);
    EXPECT_FLOAT_EQ(qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, 15);

    const auto tickets = FlyingTickets();
    ASSERT_EQ(tickets.size(), 10u);
    // The tickets leave one after another. The tenth is the last to go, which makes it the one to
    // follow from its start to the footer.
    engine::Transform& tenth = tickets.back()->GetTransform();
    const engine::Vector3 start = tenth.Position();
    // Steps of 0.01 s keep the timing fine enough for the narrow windows below. After 0.35 s the
    // tenth ticket has not moved yet; at 0.75 s the other nine are gone and it is within 15 units
    // of x = 900; at 0.80 s it is gone too.
    Advance(0.35, 0.01f);
    EXPECT_NEAR(tenth.Position().x, start.x, 1e-3f);
    Advance(0.40, 0.01f);
    ASSERT_EQ(FlyingTickets().size(), 1u);
    EXPECT_NEAR(tenth.Position().x, 900, 15);
    Advance(0.05, 0.01f);
    EXPECT_TRUE(FlyingTickets().empty());
}

TEST_F(PrizeRevealTest, AnUnreadableClaimAnswerFliesNothing)
{
    MakeReveal();
    // Cut-off JSON with status 200: the request itself succeeds and only reading the answer fails.
    // No tickets may fly and no maximum may be stored, yet confirm still has to end the popup
    // normally.
    rewards->SetAnswer("{\"entries_awarded\":", 200);
    Unwrap(5);
    reveal->prizeRevealClaimBtn->Press();
    ASSERT_TRUE(WaitForClaim());
    EXPECT_TRUE(FlyingTickets().empty());
    EXPECT_FALSE(qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache.maxEntries);
    reveal->prizeRevealConfirmBtn->Press();
    Advance(0.5);
    EXPECT_EQ(completed, 1);
}

TEST_F(PrizeRevealTest, ReachingMaxEntriesHandsTheCompletionToTheMaxPopup)
{
    MakeReveal();
    rewards->SetAnswer(qor::testsupport::FakePrizeRewardEndpoints::Answer(5, 30, true));
    Unwrap(5);
    reveal->prizeRevealClaimBtn->Press();
    ASSERT_TRUE(WaitForClaim());
    Advance(5); // the footer counts the entries and shows the maximum before the max popup
    // The popup has closed by itself, but completion is held back until the max popup is
    // confirmed. Anything waiting for PrizeRevealComplete therefore continues only after the
    // player has seen both, and is told once.
    EXPECT_FALSE(reveal->IsOpen());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(qor::Utils::QorDataManager::GetStoredData().dailyPrizeCache.maxEntries);
    maxPopup->confirmBtn->Press();
    EXPECT_EQ(completed, 1);
    Advance(1);
    EXPECT_EQ(completed, 1);
}

// Tests the decision taken in PopPrizeReveal rather than the popup alone. The result depends on
// the previous contest's end time, its picture, its winner, the stored seen mark and the rewards
// in the status, so each test varies one of these and keeps the others suitable for a reveal.
class PrizeRevealChoiceTest : public PrizeRevealTest
{
protected:
    // Loads a manifest with the previous contest (and its winner) and a status with rewards.
    void Load(const engine::json::Value& previous, engine::json::Value statusRewards = engine::json::Value::EmptyArray())
    {
        // The install date lies before the old drawing of 2024-04-30, so that drawing took place
        // while the app was installed.
        auto& dates = qor::Utils::QorDataManager::GetAppIdData();
        dates.appInstallDate = "4/1/2024";
        dates.appUpdateDate = "";
        engine::json::Value contests = engine::json::Value::EmptyArray();
        contests.Push(previous);
        contests.Push(qor::testsupport::FakeDailyPrizeEndpoints::Contest("2099-12-18", "2099-12-18T21:00:00",
                                                                         "Big Prize", "750.00"));
        engine::json::Value manifest = engine::json::Value::EmptyObject();
        manifest.Set("contest", contests);
        fake.DailyPrize().SetManifest(manifest);
        engine::json::Value status = qor::testsupport::FakeDailyPrizeEndpoints::StatusWithManifest();
        status.Set("rewards", statusRewards);
        fake.DailyPrize().SetStatus(status);
        ASSERT_TRUE(Settle()); // the screen's own first refresh
        // MakeReveal has already run a frame, so the first refresh may have started with older
        // data. This one is certain to read the manifest and status set above.
        ASSERT_TRUE(Run(prize->RefreshDailyPrize()));
        ASSERT_TRUE(qor::DailyPrize::PreviousPrize());
        ASSERT_EQ(qor::DailyPrize::PreviousPrize()->prize->prize_name, "Old Prize");
        // Set after the refresh, so the tests do not depend on a picture download. A test that
        // needs a picture missing has to clear it after Load.
        qor::DailyPrize::currentPrizeTexture = texture;
        qor::DailyPrize::previousPrizeTexture = texture;
    }
    // Only end_time is replaced, so a test can pass an unreadable end while the drawing keeps its
    // real date. An empty first name leaves the winner out of the JSON altogether, which differs
    // from a winner marked as pending.
    static engine::json::Value Previous(const std::string& end, const std::string& first = "", bool pending = false)
    {
        engine::json::Value contest =
            qor::testsupport::FakeDailyPrizeEndpoints::Contest("2024-04-30", "2024-04-30T21:00:00", "Old Prize", "1");
        contest.Set("end_time", end);
        if (!first.empty())
        {
            engine::json::Value winner = engine::json::Value::EmptyObject();
            winner.Set("first_name", first);
            winner.Set("last_name", std::string("Doe"));
            winner.Set("pending", pending);
            winner.Set("date_selected", std::string("2024-04-30T22:00:00"));
            contest.Set("winner", winner);
        }
        return contest;
    }
    static engine::json::Value Reward(const std::string& name, int entries, bool eligible)
    {
        engine::json::Value reward = engine::json::Value::EmptyObject();
        reward.Set("name", name);
        reward.Set("entries", entries);
        reward.Set("eligible", eligible);
        return reward;
    }
    // The margin below 1 allows for rounding at the end of a fade.
    bool Shown(const engine::Handle<engine::ui::CanvasGroup>& group) const { return group->Alpha() > 0.99f; }
};

TEST_F(PrizeRevealChoiceTest, NothingOpensBeforeTheEndOrWithAnUnreadableEnd)
{
    MakeReveal();
    // The first end is still ahead of the time the screen sees, and the second cannot be parsed.
    // Both count as not ended.
    for (const char* end : {"2024-05-01T20:00:00", "not a time"})
    {
        completed = 0;
        Load(Previous(end, "Jane"));
        prize->PopPrizeReveal(0);
        // Completion is reported within the call even though nothing opens, so whoever waits for
        // the event is not left hanging.
        EXPECT_EQ(completed, 1) << end;
        Advance(1);
        EXPECT_FLOAT_EQ(reveal->mainCanvasGroup->Alpha(), 0) << end;
    }
    // An ended drawing without its picture opens nothing either.
    completed = 0;
    Load(Previous("2024-04-30T21:00:00", "Jane"));
    qor::DailyPrize::previousPrizeTexture.reset();
    prize->PopPrizeReveal(0);
    EXPECT_EQ(completed, 1);
    Advance(1);
    EXPECT_FLOAT_EQ(reveal->mainCanvasGroup->Alpha(), 0);
}

TEST_F(PrizeRevealChoiceTest, ARealWinnerOpensTheWinnerRevealElseTheDrawingScreen)
{
    MakeReveal();
    // A winner counts as real only with an actual name and no pending flag. The placeholder text,
    // a pending winner and a missing winner all lead to the drawing screen.
    const struct
    {
        const char* first;
        bool pending;
        bool winner;
    } cases[] = {{"Jane", false, true},
                 {"winner announced soon", false, false},
                 {"Jane", true, false},
                 {"", false, false}};
    for (const auto& c : cases)
    {
        // Opening a reveal marks it as seen, so without this every row after the first would find
        // nothing due.
        qor::Utils::QorDataManager::GetStoredData().prizeRevealSeen.clear();
        Load(Previous("2024-04-30T21:00:00", c.first, c.pending));
        prize->PopPrizeReveal(0);
        Advance(1);
        EXPECT_EQ(Shown(reveal->winnerRevealCanvasGroup), c.winner) << c.first;
        EXPECT_EQ(Shown(reveal->drawingCanvasGroup), !c.winner) << c.first;
        reveal->CloseModal();
        Advance(0.5);
    }
    // Seen since the end: nothing is due any more.
    completed = 0;
    // The seen mark is deliberately left from the last row. The same ended contest is then no
    // longer due, and the call completes at once.
    Load(Previous("2024-04-30T21:00:00"));
    prize->PopPrizeReveal(0);
    EXPECT_EQ(completed, 1);
}

TEST_F(PrizeRevealChoiceTest, TheBonusComesFromTheFirstRevealReward)
{
    MakeReveal();
    // The first entry has another name and is passed over. The second matches despite its suffix
    // and gives 7, so the exact match with 3 after it is not used.
    engine::json::Value list = engine::json::Value::EmptyArray();
    list.Push(Reward("other_reward", 9, true));
    list.Push(Reward("vxr_hufgq_xawheo_psvvehd_2024", 7, true));
    list.Push(Reward("vxr_hufgq_xawheo_psvvehd", 3, true));
    Load(Previous("2024-04-30T21:00:00"), list);
    prize->PopPrizeReveal(0);
    EXPECT_EQ(reveal->BonusEntries(), 7);
    reveal->CloseModal();
    Advance(0.5);

    // The first match decides even when it is not eligible: the bonus becomes 0, and the eligible
    // reward with 4 behind it is not taken instead.
    engine::json::Value ineligible = engine::json::Value::EmptyArray();
    ineligible.Push(Reward("vxr_hufgq_xawheo_psvvehd", 7, false));
    ineligible.Push(Reward("vxr_hufgq_xawheo_psvvehd_b", 4, true));
    qor::Utils::QorDataManager::GetStoredData().prizeRevealSeen.clear();
    Load(Previous("2024-04-30T21:00:00"), ineligible);
    prize->PopPrizeReveal(0);
    EXPECT_EQ(reveal->BonusEntries(), 0);
}

} // namespace
