/*
 * Drives the daily doubler panel through the fixture's prize and view objects, with the app server
 * and the ad mediation faked, and checks labels, timings, requests and events. A test usually
 * calls Offer, presses a button, advances the clock past the closing animation and calls Answered
 * before it looks at the result. LoadVideo decides which path is taken: without it no video is
 * available and an accepted offer goes straight to the accepted screen. The event counters are
 * attached at the end of SetUp, so they hold nothing from the set-up itself.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/ads/AdManager.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/DailyDoublerController.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetDailyPrizeStatusResponse.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/json/Record.h"
#include "engine/json/Value.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalHeaderBidding.h"
#include "engine/ui/Screen.h"

namespace
{

using Doubler = qor::Objects::Controllers::DailyPrize::DailyDoublerController;
using Fake = qor::testsupport::FakeAppServices;
using Format = engine::sdk::IAdMediation::Format;

// Must equal the android_placement in SetUp's configuration, because LoadVideo completes the load
// for this unit and the video test looks for it in the recorded Show call.
constexpr const char* kRewardedUnit = "doubler-rewarded";

// Meant for well-formed literals only: the helper doesn't look at whether the parse succeeded.
engine::json::Value Json(const std::string& text)
{
    engine::json::Value value;
    engine::json::Value::Parse(text, value);
    return value;
}

// The counters run on through a whole test. A test that loops either resets them for each round or
// expects the sum, as the video test does with two rounds and two completions.
class DoublerTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        // The title has to match the group name that LoadVideo asks for. The single range covers 1
        // to 100 and lists one network, so there is no second unit that could be chosen.
        Configure(R"([{"title":"daily_doubler_group","RewardedAd":{"CacheAmount":1,"NonTokenReward":1,
            "PlayLimit":50,"NonTokenDeclineLimit":5,"DailyDoubler":true,"ranges":[{"range_start":1,
            "range_end":100,"networks":[{"ad_network":"AppLovin MAX","android_placement":"doubler-rewarded"}]}]}}])");
        SignIn(Levels::FULL_REG_GOLD);
        // The screen comes before the doubler, because BuildDoubler hangs its nodes under the
        // prize object and writes into the view.
        BuildScreen();
        BuildDoubler();
        ASSERT_TRUE(Settle());
        qor::Qor::DailyPrizeSubmissionComplete += [this] { ++completions; };
        qor::Qor::DailyPrizeSwivelOpened += [this] { ++opened; };
        qor::Qor::DailyPrizeSwivelClosed += [this] { ++closed; };
    }

    void TearDown() override
    {
        // The screen size is global and one test changes it. Restoring it here also covers a test
        // that stopped early on a failed assertion.
        engine::ui::Screen::RestoreDefaults();
        DailyPrizeFixture::TearDown();
    }

    // Wraps the ad groups in a configuration with auto-pop switched on and publishes it through
    // the static ConfigResponse, from which LoadVideo initialises the ad manager. If the text
    // can't be read, the assertion leaves only this function and the previous configuration stays;
    // since SetUp is the caller, the test framework then skips the test body.
    static void Configure(const std::string& adGroups)
    {
        const std::string text = R"({"featured_prize":"dailyprize","app_params":{"dailyPrizeAutoPop":true},
            "ad_configuration":)" + adGroups + "}";
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        ASSERT_TRUE(engine::json::FromJson(text, *config));
        qor::Uninav::ConfigResponse = config;
    }

    // The doubler group's rewarded ad, loaded and ready.
    static void LoadVideo()
    {
        qor::QorSettings::Instance().maxSdkKey = "dummy-max-key";
        qor::AdManager::Init(*qor::Uninav::ConfigResponse);
        auto& mediation = engine::sdk::LocalAdMediation::Instance();
        mediation.CompleteInitialization();
        // The condition does the work: it completes one outstanding bid at a time until none is
        // left, so that the load below isn't still waiting for bidding.
        while (engine::sdk::LocalHeaderBidding::Instance().CompleteNextBid())
        {
        }
        mediation.CompleteLoad(Format::Rewarded, kRewardedUnit);
        // A result of 0 or more counts as a video being available. Checking it here makes a set-up
        // problem show up at its source and not later as an offer that never opens.
        ASSERT_GE(qor::Qor::GetNextRewardedVideo("daily_doubler_group", "daily_doubler", false), 0);
    }

    // Wires by hand every reference the tests touch. The question and the accepted screen each get
    // an accessibility group of their own, so a test can tell which of them is up by which group
    // is enabled.
    void BuildDoubler()
    {
        engine::Object* object = Node("Doubler", &prize->GetObject());
        doubler = object->AddComponent<Doubler>();
        doubler->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        doubler->accessibleUIGroupRoot = object->AddComponent<engine::access::AccessibleGroupRoot>();
        doubler->dailyPrizeView = view;
        doubler->blocker = Node("Blocker", object);
        // Starts hidden, so that finding it active after a press on Yes proves that the press
        // switched it on.
        doubler->blocker->SetActive(false);
        doubler->prizeImage = Node("Picture", object)->AddComponent<engine::ui::RawImage>();
        doubler->prizeImageObject = &doubler->prizeImage->GetObject();
        doubler->headerDateLabel = Text("Date", object);
        doubler->headerFirstNameLabel = Text("Name", object);
        doubler->totalEntriesLabel = Text("Total", object);
        doubler->prizeDetailLabel = Text("Prize", object);
        doubler->footerMessageLabel = Text("Message", object);
        doubler->yesBtn = Btn("Yes", object);
        doubler->noBtn = Btn("No", object);
        doubler->xBtn = Btn("Close", object);
        engine::Object* accepted = Node("Accepted", object);
        doubler->acceptedUIGroupRoot = accepted->AddComponent<engine::access::AccessibleGroupRoot>();
        doubler->acceptedAccessibleLabel = Node("Spoken", accepted)->AddComponent<engine::access::AccessibleLabel>();
        view->doublerHeaderTransform = &Node("Doubler Header", &prize->GetObject())->GetTransform();
        view->doublerBodyTransform = &Node("Doubler Body", &prize->GetObject())->GetTransform();
        view->doublerImageTransform = &Node("Doubler Image", &prize->GetObject())->GetTransform();
        // The view gets the controller's own blocker and not a second one, so both act on the same
        // object.
        view->doublerBlocker = &doubler->blocker->GetTransform();
        // Starts at "0", so the "30" expected after a doubling can't be a leftover.
        prize->footerTicketTotal = Text("Footer Total", &prize->GetObject(), "0");
        // The component does its start-up work in this frame, so the references have to be in
        // place before it runs.
        Frames(1);
    }

    // Offers the doubler as the daily prize does after earned entries.
    void Offer(float total = 10)
    {
        // Both values are static and outlive an offer, so they are set on every call. The total is
        // the number the panel displays: 1234.5 becomes "1234.5 Entries".
        qor::DailyPrize::userEntriesInfo.UserDoublerActive = true;
        qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal = total;
        // The full footer of the lobby, shown again by the award's count-up.
        prize->ShowFooter(false, false);
        prize->ShowFooter(false, false);
        prize->PopDoublerUi();
    }

    // Lets the host's calls run dry.
    void Answered() { EXPECT_TRUE(Settle()); }

    Doubler* doubler = nullptr;
    int completions = 0;
    int opened = 0;
    int closed = 0;
};

// By width over height, the cases close in on the limit from both sides: 900/1600 = 0.5625 still
// shows the picture, while 600/1050, about 0.571, already hides it.
TEST_F(DoublerTest, WideScreensHideThePrizePicture)
{
    const struct
    {
        int width, height;
        bool shown;
    } cases[] = {{900, 1600, true}, {600, 1050, false}, {768, 1024, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        // The size is set before the component exists, and each size gets a new component, because
        // the picture is shown or hidden when the component starts up in its first frame.
        engine::ui::Screen::SetSize(c.width, c.height);
        engine::Object* object = Node("Another Doubler", &prize->GetObject());
        auto* other = object->AddComponent<Doubler>();
        other->prizeImageObject = Node("Picture", object);
        Frames(1);
        EXPECT_EQ(other->prizeImageObject->ActiveSelf(), c.shown);
        EXPECT_EQ(other->ShowsPrizePicture(), c.shown);
    }
}

TEST_F(DoublerTest, TheOfferFillsItsLabelsAndSlidesIn)
{
    clock->SetLocalNow(engine::DateTime(2026, 12, 18, 22, 0, 0));
    // 22:00 on the 18th plus 30 hours is 04:00 on the 20th, so the offset moves the date by two
    // calendar days although it is less than 48 hours.
    EXPECT_EQ(Doubler::DrawingDateText(30LL * 3600 * 1000), "Sunday, Dec 20, 2026");
    engine::Culture::SetCurrent(engine::Culture::Get("de-DE"));
    // Negative offsets work too: 15 days back from the 18th is the 3rd. Only the month follows the
    // culture; the weekday stays English and the day gets no leading zero.
    EXPECT_EQ(Doubler::DrawingDateText(-15LL * 24 * 3600 * 1000), "Thursday, Dez 3, 2026");
    clock->SetLocalNow(engine::DateTime(2026, 3, 2, 10, 0, 0));
    EXPECT_EQ(Doubler::DrawingDateText(0), "Monday, M\xC3\xA4r 2, 2026"); // three letters, not three bytes
    // The current culture is shared state, so it is put back before the label checks, one of which
    // expects a decimal point.
    engine::Culture::SetCurrent(engine::Culture::Get("en-US"));

    Offer(1234.5f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(doubler->headerFirstNameLabel->Text(), "Guest,\nyou have earned:"); // no first name
    EXPECT_EQ(doubler->totalEntriesLabel->Text(), "1234.5 Entries");
    EXPECT_EQ(doubler->footerMessageLabel->Text(),
              "WOULD YOU LIKE TO\n<size=110>DOUBLE YOUR ENTRIES</size>\nBY WATCHING A 30 SECOND VIDEO?");
    EXPECT_TRUE(doubler->mainCanvasGroup->BlocksRaycasts());
    EXPECT_EQ(doubler->mainCanvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(doubler->accessibleUIGroupRoot->Enabled());
    EXPECT_EQ(CountOf(QueuedEvents(), "DailyPrize_multiplier_Offer"), 1);

    // A message replaces the question; the panel is in after 1.83 s.
    doubler->OfferDailyDoubler(nullptr, nullptr, 0, "Ann", 7, "Car", "Double up?");
    EXPECT_EQ(doubler->footerMessageLabel->Text(), "Double up?");
    EXPECT_EQ(doubler->prizeDetailLabel->Text(), "towards a Car");
    EXPECT_EQ(doubler->totalEntriesLabel->Text(), "7 Entries");
    // Opened directly on the view to get hold of the sequence. The two checks bracket its length:
    // still running at 1.75 s, over at 1.875 s.
    engine::Sequence open = view->OpenDoubler();
    Advance(1.75);
    EXPECT_TRUE(open.IsActive());
    Advance(0.125);
    EXPECT_FALSE(open.IsActive());
}

TEST_F(DoublerTest, YesDecidesAfterTheCloseNoAndTheCrossAtOnce)
{
    std::vector<bool> decisions;
    // Calls the controller directly, without the prize object, so the decisions land in the vector
    // and can be checked for number and order.
    const auto offer = [&] {
        doubler->OfferDailyDoubler([&](bool accept) { decisions.push_back(accept); }, nullptr, 0, "Ann", 7, "Car", "");
    };
    offer();
    doubler->yesBtn->Press();
    EXPECT_TRUE(doubler->blocker->ActiveSelf());
    EXPECT_EQ(closed, 1);
    // The decision falls between 0.9375 s and 1.0625 s after the press. The other tests advance by
    // 1.0625 s after Yes for that reason.
    Advance(0.9375);
    EXPECT_TRUE(decisions.empty());
    Advance(0.125);
    EXPECT_EQ(decisions, (std::vector<bool>{true}));
    EXPECT_TRUE(doubler->mainCanvasGroup->BlocksRaycasts()); // waits for the server and the video
    doubler->noBtn->Press();
    EXPECT_EQ(decisions.size(), 1u); // that offer is decided

    // No time passes between the press and the checks, which is what shows that these two buttons
    // skip the wait that Yes has. Each round needs a new offer, because a decided one ignores
    // further presses.
    for (engine::ui::Button* button : {doubler->noBtn.Get(), doubler->xBtn.Get()})
    {
        offer();
        button->Press();
        EXPECT_FALSE(doubler->mainCanvasGroup->BlocksRaycasts());
        EXPECT_FALSE(doubler->accessibleUIGroupRoot->Enabled());
    }
    // One entry for each of the three offers. The extra press on No after the first decision has
    // left no trace.
    EXPECT_EQ(decisions, (std::vector<bool>{true, false, false}));
}

TEST_F(DoublerTest, AnAcceptedDoublingWithoutAVideoShowsTheAcceptedScreen)
{
    // Doubling 20 locally would give 40. The labels are expected to say 30, so they must take the
    // server's total_entries, and the count-up starts at 30 - 10 = 20.
    fake.DailyPrize().SetRewardAnswer(Json(R"({"entries_awarded":10,"total_entries":30,"bonus_eligible":false})"));
    Offer(20);
    doubler->yesBtn->Press();
    // The claim is sent only when the closing animation has ended, so time has to pass before
    // Answered has a request to settle.
    Advance(1.0625);
    Answered();
    const auto request = fake.LastRequestTo("PUT", "/v1/prize/reward/dailyprize");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, R"({"reward_name":"","accept":true})");
    EXPECT_EQ(prize->footerTicketTotal->Text(), "30");
    EXPECT_EQ(doubler->acceptedAccessibleLabel->Text(), "You have doubled your entries to 30");
    EXPECT_TRUE(doubler->acceptedUIGroupRoot->Enabled());
    EXPECT_FALSE(doubler->yesBtn->GetObject().ActiveSelf());
    EXPECT_EQ(CountOf(QueuedEvents(), "DailyPrize_multiplier_Accept"), 1);
    EXPECT_TRUE(prize->FooterInteractable());
    EXPECT_EQ(doubler->totalEntriesLabel->Text(), "20 Entries"); // counts from total − awarded
    Advance(3.5);
    EXPECT_EQ(doubler->totalEntriesLabel->Text(), "30 Entries");
    // The count-up is finished by now, but the submission isn't: completion comes with the end of
    // the accepted screen, somewhere between 3.5 s and 7.5 s.
    EXPECT_EQ(completions, 0);
    Advance(4.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(doubler->mainCanvasGroup->BlocksRaycasts());
}

TEST_F(DoublerTest, TheVideoPlaysInTheDoublerGroupAndAFailedOneLeadsOnToo)
{
    fake.DailyPrize().SetRewardAnswer(Json(R"({"entries_awarded":5,"total_entries":10})"));
    for (bool fails : {false, true})
    {
        SCOPED_TRACE(fails);
        // Each round loads its own video, so the second doesn't depend on what the first show left
        // behind.
        LoadVideo();
        auto& mediation = engine::sdk::LocalAdMediation::Instance();
        Offer(5);
        doubler->yesBtn->Press();
        Advance(1.0625);
        Answered();
        // The doubling is recorded before the video.
        EXPECT_FLOAT_EQ(qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, 10);
        // The claim has been answered but the video is still open, so the accepted screen has to
        // wait. The test ends the video by hand, either with a display failure or with a completed
        // show, and both must lead to that screen.
        EXPECT_FALSE(doubler->acceptedUIGroupRoot->Enabled());
        if (fails)
            mediation.FireDisplayFailed(Format::Rewarded, kRewardedUnit, {-1, "broken"});
        else
            EXPECT_TRUE(mediation.CompleteShow(Format::Rewarded, kRewardedUnit));
        Advance(0.125);
        EXPECT_TRUE(doubler->acceptedUIGroupRoot->Enabled());
        // Longer than the 7.5 s within which the accepted screen is known to finish.
        Advance(8);
        EXPECT_FALSE(doubler->acceptedUIGroupRoot->Enabled());
    }
    EXPECT_EQ(completions, 2);
    // No handler may stay attached to the shared ad events, or a later ad would still be answered
    // by an offer that is long over.
    EXPECT_FALSE(qor::Qor::AdCompleteEvent);
    EXPECT_FALSE(qor::Qor::AdFailedEvent);
    const engine::sdk::SdkCall* show = engine::sdk::LocalAdMediation::Instance().Calls().Last("Show");
    ASSERT_TRUE(show);
    EXPECT_NE(show->Text().find(kRewardedUnit), std::string::npos);
}

TEST_F(DoublerTest, AFailedOrUnreadableClaimLeavesThePanelHiddenAndTheFooterUsable)
{
    for (Fake::Failure failure : {Fake::Failure::ServerError, Fake::Failure::Malformed})
    {
        // Reset in each round, so that the check below means exactly one completion per failed
        // claim.
        completions = 0;
        fake.Fail("PUT", "/v1/prize/reward/dailyprize", failure, 1);
        Offer(5);
        // Locks the footer beforehand; otherwise the check that it is usable afterwards would
        // prove nothing.
        prize->DisableFooterInteractions(false);
        doubler->yesBtn->Press();
        Advance(1.0625);
        Answered();
        // Waits as long as a successful doubling would take, so that a late reaction to the
        // failure would still be caught.
        Advance(8);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(prize->FooterInteractable());
        EXPECT_FALSE(doubler->mainCanvasGroup->BlocksRaycasts());
        EXPECT_FALSE(doubler->blocker->ActiveSelf());
        EXPECT_FALSE(doubler->acceptedUIGroupRoot->Enabled());
        // The offer is used up even though the claim failed.
        EXPECT_FALSE(qor::DailyPrize::userEntriesInfo.UserDoublerActive);
    }
}

TEST_F(DoublerTest, ADeclineCompletesAtOnceAndStillTellsTheServer)
{
    Offer(5);
    prize->DisableFooterInteractions(false);
    // No time is advanced after this press: a decline has no closing animation to wait for, unlike
    // Yes, and goes to the same endpoint with accept set to false.
    doubler->xBtn->Press();
    Answered();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(prize->FooterInteractable());
    EXPECT_EQ(CountOf(QueuedEvents(), "DailyPrize_multiplier_Reject"), 1);
    const auto request = fake.LastRequestTo("PUT", "/v1/prize/reward/dailyprize");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->body, R"({"reward_name":"","accept":false})");
}

TEST_F(DoublerTest, TheAwardOffersTheDoublerOnlyWhenItIsPossible)
{
    // No video: the footer goes back and the submission completes.
    qor::DailyPrize::userEntriesInfo.UserDoublerActive = true;
    prize->AwardEntries(false, true);
    Advance(6); // the footer counts, sparks and (when offered) lights the doubler up
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(opened, 0);

    // A video, the server's offer and auto-pop: the doubler opens instead.
    LoadVideo();
    // The same call as before; only the loaded video differs, and it alone turns completion into
    // an offer.
    prize->AwardEntries(false, true);
    Advance(6); // the footer counts, sparks and (when offered) lights the doubler up
    // Still the 1 from the first part: while the offer is open, the submission waits for the
    // user's decision.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(doubler->mainCanvasGroup->BlocksRaycasts());

    // At the maximum the decision waits for the max-entries popup, and for its first close only.
    doubler->HideUi();
    prize->AwardEntries(true, false);
    Advance(4);
    EXPECT_EQ(completions, 1);
    maxPopup->CloseModal();
    EXPECT_EQ(completions, 2);
    // A second round of opening and closing shows that the wait ended with the first close and
    // doesn't complete the submission again.
    maxPopup->OpenModal();
    maxPopup->CloseModal();
    EXPECT_EQ(completions, 2);
}

TEST_F(DoublerTest, TheAttractAnimationLocksTheFooterUntilItEndsAndThenMayOfferTheDoubler)
{
    // The four calls below tell the two arguments of PlayFooterAttractAnimation apart. The first
    // asks for the offer at the end; the second lets the animation run only if a doubling is
    // possible.
    int attracted = 0;
    qor::Qor::DailyPrizeAttractAnimationComplete += [&attracted] { ++attracted; };
    qor::DailyPrize::userEntriesInfo.UserDoublerActive = true;
    prize->ShowFooter(false, false);
    Frames(1);
    ASSERT_TRUE(prize->FooterInteractable());

    // No video: "doubler only" does nothing at all.
    qor::Qor::PlayFooterAttractAnimation(true, true);
    Advance(1);
    EXPECT_EQ(attracted, 0);
    EXPECT_TRUE(prize->FooterInteractable());

    // Otherwise the footer is locked until the animation ends, and no offer follows without a video.
    qor::Qor::PlayFooterAttractAnimation(true, false);
    EXPECT_FALSE(prize->FooterInteractable());
    Advance(2);
    EXPECT_FALSE(prize->FooterInteractable()); // the flare is still dying down
    Advance(1);
    EXPECT_EQ(attracted, 1);
    EXPECT_TRUE(prize->FooterInteractable());
    EXPECT_EQ(opened, 0);

    // With a video the offer opens at the end, when asked for.
    LoadVideo();
    // "Doubler only" is now satisfied, so the animation runs, but without the first argument no
    // offer follows.
    qor::Qor::PlayFooterAttractAnimation(false, true);
    Advance(3);
    EXPECT_EQ(attracted, 2);
    EXPECT_EQ(opened, 0);
    qor::Qor::PlayFooterAttractAnimation(true, true);
    Advance(3);
    EXPECT_EQ(attracted, 3);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(doubler->mainCanvasGroup->BlocksRaycasts());
}

TEST_F(DoublerTest, TheFooterReturnsToTheStateBeforeItsLastChange)
{
    using State = qor::Qor::DailyPrizeFooterState;
    // Changes without animation settle on the next frame.
    prize->ShowGiftBox(false, false);
    // Each change gets a frame of its own, so that it has settled before the next one makes it the
    // previous state.
    Frames(1);
    prize->ShowFooter(false, false);
    Frames(1);
    prize->ReturnFooterToPreviousState();
    Advance(3); // animated, the gift box dropping in from nothing
    EXPECT_EQ(prize->GetFooterState(), State::Partial);
    // The state to return to moves on with every change: hiding the partial footer makes Partial
    // the previous state, not the full footer that was shown earlier.
    prize->HideFooter(false);
    Frames(1);
    prize->ReturnFooterToPreviousState();
    Advance(3);
    EXPECT_EQ(prize->GetFooterState(), State::Partial);

    // The max-entries footer shows the full footer (sliding in) and then goes back.
    prize->HideFooter(false);
    Frames(1);
    view->MaxEntriesFooterAnimation();
    // Just long enough to catch the footer in the middle of its slide.
    Advance(0.0625);
    EXPECT_EQ(prize->GetFooterState(), State::Transition);
    // The extra second leaves room for the way back, which ends at None because the footer was
    // hidden before the animation began.
    Advance(qor::DailyPrizeView::MaxEntriesFooterDuration + 1);
    EXPECT_EQ(prize->GetFooterState(), State::None);
}

} // namespace
