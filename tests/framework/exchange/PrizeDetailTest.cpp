/*
 * Checks the prize detail of the exchange, from filling it with a prize record to posting an
 * entry, and the confirmation that follows a purchase. Most tests go through one helper that signs
 * a user in, makes the exchange once and runs the detail's fill to its end; later fills reuse the
 * same detail, which shows whether handlers, dots or texts of an earlier prize linger. The token
 * balance lives on the shared user record, so it is set before each of these fills. Counts typed
 * into the entry field then decide between an active enter button, the panel for too few tokens
 * and no reaction.
 */
#include "tests/framework/exchange/ExchangeFixture.h"

#include "framework/exchange/InsufficientFunds.h"
#include "framework/exchange/PrizeConfirmation.h"
#include "framework/exchange/PrizeDetail.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/navigation/CompleteRegistration.h"
#include "framework/records/QorUser.h"
#include "framework/ui/BorderedCircle.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

using qor::Qor;
using qor::Objects::PrizeDetail;
using qor::Responses::PrizeData;

namespace
{

// Holds the exchange and a count of load events, so that a test can fill the same detail several
// times.
class PrizeDetailTest : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        // The expected dates and amounts, such as "$1,500.00", are in US form, so the culture is
        // pinned before anything is formatted.
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
    }

    // A giveaway drawn `drawing` (ISO text), priced `price` tokens per entry.
    static PrizeData Prize(std::int64_t number, std::int64_t price = 30,
                           std::string drawing = "2024-05-03T12:04:00Z")
    {
        // Rules link, facts link and rules id all carry the giveaway number, so a test can tell
        // which prize a button or a post used.
        PrizeData prize;
        prize.giveaway_number = number;
        prize.prize_name = "Prize " + std::to_string(number);
        prize.description = "A fine prize.";
        prize.unlock_level = "Gold";
        prize.tokens_per_entry = price;
        prize.cash_value = 1500;
        prize.drawing_date = std::move(drawing);
        prize.rules = "https://rules.example/" + std::to_string(number);
        prize.facts = "https://facts.example/" + std::to_string(number);
        prize.rules_id = "r-" + std::to_string(number);
        return prize;
    }

    // The exchange's detail, filled with `prize` by a balance of `balance` tokens.
    PrizeDetail* Filled(const PrizeData& prize, std::int64_t balance = 1000)
    {
        // Only the first call signs in and builds the exchange. Later calls get the same detail
        // back, still holding what the last prize left in it.
        if (!exchange)
        {
            SignIn(Qor::UserRegLevels::FULL_REG_GOLD)->TokenBalance = balance;
            exchange = MakeExchange();
        }
        // Needed for later calls, which skip the sign-in above and would otherwise keep the old
        // balance.
        qor::QorUserService::User->TokenBalance = balance;
        PrizeDetail* detail = exchange->prizeDetail.Get();
        // Reset before the fill, so the count covers this fill alone.
        loads = 0;
        detail->ONLoadEvent = [this] { ++loads; };
        EXPECT_TRUE(Run(detail->Init(prize)));
        return detail;
    }

    static void Step(double seconds) { engine::Runtime::Current().RunFor(seconds); }
    static std::string TextOf(const engine::Handle<engine::text::Label>& label)
    {
        // A null handle reads as "?", so a missing label fails the comparison instead of crashing
        // the test.
        return label ? label->Text() : "?";
    }

    // Every distinct cost text shown while `seconds` pass.
    static std::vector<std::string> CostsShown(PrizeDetail& detail, double seconds)
    {
        // Starts with the text on show at the call and adds one whenever it differs from the last
        // kept. Sampling every 0.02 s, it would miss a text replaced within a single step, and a
        // text that came back later would be listed twice.
        std::vector<std::string> shown{detail.entryCost->Text()};
        for (double t = 0; t < seconds; t += 0.02)
        {
            Step(0.02);
            if (detail.entryCost->Text() != shown.back())
                shown.push_back(detail.entryCost->Text());
        }
        return shown;
    }

    Exchange* exchange = nullptr;
    int loads = 0;
};

TEST_F(PrizeDetailTest, DaySuffixesAndTheAwardDate)
{
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 22 and 23 follow their
    // last digit.
    const std::pair<int, const char*> cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                                 {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                                 {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
    for (const auto& [day, suffix] : cases)
        EXPECT_EQ(PrizeDetail::GetDaySuffix(day), suffix) << day;
    EXPECT_EQ(PrizeDetail::FormatAwardDate(engine::DateTime(2024, 3, 1)), "Friday, March 1st, 2024");
}

TEST_F(PrizeDetailTest, CountdownTextsInsideTheFourDayWindowOnly)
{
    const auto texts = [](int d, int h, int m, int s)
    { return PrizeDetail::CountdownFor(engine::TimeSpan(d, h, m, s, 0)); };
    const auto days = texts(2, 3, 4, 5);
    ASSERT_TRUE(days);
    // With a day or more left the three figures are days, hours and minutes, so the 5 seconds are
    // dropped. Under a day they become hours, minutes and seconds.
    EXPECT_EQ(days->label, "DRAWING ENDS IN\n<size=+50>02:03:04</size>\nDAYS   HRS   MINS");
    EXPECT_EQ(days->spoken, "DRAWING ENDS IN 02 days 03 hours and 04 minutes");
    const auto seconds = texts(0, 0, 0, 45);
    ASSERT_TRUE(seconds);
    EXPECT_EQ(seconds->label, "DRAWING ENDS IN\n<size=+50>00:00:45</size>\nHRS   MINS   SECS");
    EXPECT_EQ(seconds->spoken, "DRAWING ENDS IN 00 hours 00 minutes and 45 seconds");
    // The window is judged by whole days: 4 days 23:59:59 still counts down, exactly 5 days does
    // not, and neither does a drawing one second past.
    EXPECT_TRUE(texts(4, 23, 59, 59));
    EXPECT_FALSE(texts(5, 0, 0, 0));
    EXPECT_FALSE(PrizeDetail::CountdownFor(engine::TimeSpan::FromSeconds(-1)));
}

TEST_F(PrizeDetailTest, InitFillsTheTextsTheLinksAndTheCountdownAndRaisesTheLoadEvent)
{
    // The clock stands at 2024-05-01 09:00 UTC.
    PrizeDetail* detail = Filled(Prize(5));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(TextOf(detail->giveawayNumber), "GWY.# 5 | ");
    EXPECT_EQ(TextOf(detail->awardDate), "AWARD DATE:\n<color=#ef970b>Friday, May 3rd, 2024</color>");
    EXPECT_EQ(TextOf(detail->prizeTitle), "Prize 5");
    EXPECT_EQ(TextOf(detail->prizeDescription), "A fine prize.");
    EXPECT_EQ(TextOf(detail->prizeValue), "PRIZE VALUE: <color=#ef970b>$1,500.00</color>");
    EXPECT_EQ(TextOf(detail->entryLabel), "TOKENS: <color=#ef970b>30</color> <i>PER ENTRY</i>");
    EXPECT_EQ(TextOf(detail->unlockLabel), "UNLOCKS AT\nGOLD LEVEL");
    EXPECT_TRUE(detail->endingTimer->GetObject().ActiveSelf());
    // From 09:00 on 1 May to the default drawing at 12:04 on 3 May is 2 days, 3 hours and 4
    // minutes.
    EXPECT_EQ(TextOf(detail->endingTimer), "DRAWING ENDS IN\n<size=+50>02:03:04</size>\nDAYS   HRS   MINS");
    EXPECT_EQ(detail->accessibleTimerLabel->Text(), "DRAWING ENDS IN 02 days 03 hours and 04 minutes");
    // The level "Gold" from the record becomes a lower-case file name in the icon's path.
    EXPECT_EQ(fake.CountOf("GET", "/rewards/dist/images/sprites/levels/192x192/gold@2x.png"), 1u);
    EXPECT_FALSE(detail->EnterActive());

    // Several prizes in turn: the rules button opens the current prize's rules, once.
    Filled(Prize(6));
    std::vector<std::string> opened;
    // Assigning replaces whatever handlers the event had, so only this list records the links.
    Qor::UrlClickedEvent = [&](const std::string& url) { opened.push_back(url); };
    detail->officialRulesBtn->Press();
    detail->sweepsFactsBtn->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://rules.example/6", "https://facts.example/6"}));

    // Five days away or past: no countdown.
    for (const char* drawing : {"2024-05-06T09:00:01Z", "2024-04-30T09:00:00Z"})
    {
        SCOPED_TRACE(drawing);
        Filled(Prize(7, 30, drawing));
        EXPECT_FALSE(detail->endingTimer->GetObject().ActiveSelf());
    }
}

TEST_F(PrizeDetailTest, ALaterFillSupersedesOneStillWaiting)
{
    PrizeDetail* detail = Filled(Prize(5));
    loads = 0;
    // An icon not fetched yet: the first fill waits for it.
    PrizeData waiting = Prize(6);
    waiting.unlock_level = "Ruby";
    engine::TaskHandle first = engine::Runtime::Current().StartTask(detail->Init(waiting));
    // The test means something only while the first fill is still waiting, so it stops here if the
    // icon came at once.
    ASSERT_TRUE(first.IsRunning());
    EXPECT_TRUE(Run(detail->Init(Prize(7))));
    // The first fill must run out before the checks; otherwise its late texts or load event could
    // arrive after they had passed.
    EXPECT_TRUE(qor::testsupport::RunFramesUntil([&] { return !first.IsRunning(); }));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(TextOf(detail->prizeTitle), "Prize 7");
    EXPECT_EQ(detail->Prize()->giveaway_number, 7);
}

TEST_F(PrizeDetailTest, NotEnoughTokensOffersTheLargestAffordableCountAndItsCostCountsUp)
{
    PrizeDetail* detail = Filled(Prize(5, 30), 1000);
    auto* panel = detail->insufficientFunds.Get();
    ASSERT_NE(panel, nullptr);
    // 40 entries at 30 tokens cost 1200, more than the balance of 1000. The largest count that
    // fits is 1000 / 30 = 33, rounded down.
    detail->entryInput->SetText("40");
    EXPECT_TRUE(detail->InsufficientFundsOpen());
    EXPECT_FALSE(detail->EnterActive());
    EXPECT_EQ(TextOf(panel->copy), "Sorry, you do not have enough\ntokens for 40 entries.");
    EXPECT_EQ(TextOf(panel->btnCopy), "33");
    EXPECT_EQ(detail->redemptionCenterAccessibility->insufficientFundsBodyLabel->Text(),
              "You can get up to 33 entries for this prize.");
    EXPECT_TRUE(detail->redemptionCenterAccessibility->insufficientFundsGroupRoot->Enabled());
    // Gives the dimmer behind the panel time to come in before it is expected to catch touches.
    Step(0.3);
    EXPECT_TRUE(detail->prizeDetailBlockerBtnCanvas->BlocksRaycasts());

    panel->btn->Press();
    EXPECT_FALSE(detail->InsufficientFundsOpen());
    EXPECT_EQ(detail->entryInput->Text(), "33");
    EXPECT_TRUE(detail->EnterActive());
    EXPECT_FALSE(detail->redemptionCenterAccessibility->insufficientFundsGroupRoot->Enabled());
    // 33 entries cost 990, and the counter climbs there in five steps of 198. The second that this
    // sampling takes also lets the dimmer fade out for the check after it.
    EXPECT_EQ(CostsShown(*detail, 1.0),
              (std::vector<std::string>{"0\nTokens", "198\nTokens", "396\nTokens", "594\nTokens",
                                        "792\nTokens", "990\nTokens"}));
    EXPECT_FALSE(detail->prizeDetailBlockerBtnCanvas->BlocksRaycasts());

    // The dimmer closes the panel with nothing filled in.
    detail->entryInput->SetText("400");
    EXPECT_TRUE(detail->InsufficientFundsOpen());
    detail->prizeDetailBlockerBtn->Press();
    // Closing by the dimmer clears the typed 400 instead of putting in the affordable 33, so the
    // button has no count to act on.
    EXPECT_EQ(detail->entryInput->Text(), "");
    EXPECT_FALSE(detail->EnterActive());
}

TEST_F(PrizeDetailTest, TheCostCounterEndsOnTheTotalAndEveryUnusableCountLeavesTheButtonInactive)
{
    // At one token per entry the cost equals the count, which makes the counter's steps easy to
    // read.
    PrizeDetail* detail = Filled(Prize(5, 1), 1000);
    detail->OnEntryBtnClick(3);
    EXPECT_EQ(CostsShown(*detail, 1.0),
              (std::vector<std::string>{"0\nTokens", "1\nTokens", "2\nTokens", "3\nTokens"}));
    detail->entryInput->SetText("13");
    const std::vector<std::string> thirteen = CostsShown(*detail, 1.0);
    EXPECT_EQ(thirteen.front(), "0\nTokens");
    // A total of 13 does not divide evenly by five: the first step is 2, and the counter must
    // still finish on 13 exactly.
    EXPECT_EQ(thirteen[1], "2\nTokens");
    EXPECT_EQ(thirteen.back(), "13\nTokens");
    EXPECT_TRUE(detail->EnterActive());

    // Empty, zero, negative, above the 32-bit limit of 2147483647, and not a number. The large one
    // costs far more than the balance, yet it must not open the panel for too few tokens.
    for (const char* text : {"", "0", "-5", "3000000000", "12a"})
    {
        SCOPED_TRACE(text);
        // Each round first makes the button active, so that finding it inactive afterwards is the
        // work of the bad text. The field is set quietly and the handler called by hand, so it
        // runs once per text.
        detail->entryInput->SetTextWithoutNotify("10");
        detail->OnEntryInputValueChanged("10");
        ASSERT_TRUE(detail->EnterActive());
        detail->OnEntryInputValueChanged(text);
        EXPECT_FALSE(detail->EnterActive());
        EXPECT_FALSE(detail->InsufficientFundsOpen());
    }

    // A price of 0 makes every count affordable.
    Filled(Prize(6, 0), 0);
    // 100 entries at 0 tokens cost 0, which a balance of 0 covers; the price must not be used as a
    // divisor here.
    detail->OnEntryBtnClick(100);
    EXPECT_TRUE(detail->EnterActive());
}

TEST_F(PrizeDetailTest, AResetStopsARunningCostCount)
{
    PrizeDetail* detail = Filled(Prize(5, 100), 100000);
    detail->OnEntryBtnClick(50);
    // Stops partway through the climb to 5000 tokens, so the reset below meets a counter that is
    // still running.
    Step(0.15);
    detail->entryInput->SetText("");
    const std::string after = detail->entryCost->Text();
    Step(1.0);
    // A counter that survived the reset would have changed the text during this second.
    EXPECT_EQ(detail->entryCost->Text(), after);
    EXPECT_EQ(detail->entryCostCanvas->Alpha(), 0.0f);
}

TEST_F(PrizeDetailTest, EnterPostsTheCountForFullRegistrationOnlyOthersGetTheRegistrationPrompt)
{
    PrizeDetail* detail = Filled(Prize(5, 30), 1000);
    std::vector<std::tuple<std::int64_t, std::int32_t, std::string>> posted;
    // Stands in for the real post and keeps its arguments, so the test sees the giveaway number,
    // the count and the rules id.
    detail->PostEntry = [&](std::int64_t number, std::int32_t count, const std::string& rules)
    { posted.emplace_back(number, count, rules); };
    detail->OnEntryBtnClick(25);
    detail->enterBtn->Press();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], std::make_tuple(std::int64_t{5}, 25, std::string("r-5")));

    // The level changes on the signed-in user in place and the count of 25 stays entered, so the
    // registration level alone decides the second press.
    qor::QorUserService::User->RegLevel = Qor::UserRegLevels::FULL_REG_SILVER;
    detail->enterBtn->Press();
    EXPECT_EQ(posted.size(), 1u);
    Step(0.5);
    ASSERT_TRUE(exchange->regPopup);
    EXPECT_GT(exchange->regPopup->canvas->Alpha(), 0.0f);
}

TEST_F(PrizeDetailTest, TheCarouselWrapsAndKeepsItsPlaceInTheRecord)
{
    PrizeData prize = Prize(5);
    prize.images = std::vector<std::string>{"https://img.example/1.png", "https://img.example/2.png",
                                            "https://img.example/3.png"};
    // Starting on the last of three pictures makes the very first step forward wrap.
    prize.imageIndex = 2;
    PrizeDetail* detail = Filled(prize);
    ASSERT_EQ(detail->progressCircles.size(), 3u);
    EXPECT_TRUE(detail->nextImageBtn->GetObject().ActiveSelf());
    // Gives the index of the dot with both the white fill and the orange border, or -1 when no dot
    // has both.
    const auto marked = [detail]
    {
        int at = -1;
        for (int i = 0; i < 3; ++i)
            if (detail->progressCircles[static_cast<std::size_t>(i)]->bg->GetColor() ==
                    engine::Color{1, 1, 1, 1} &&
                detail->progressCircles[static_cast<std::size_t>(i)]->border->GetColor() ==
                    engine::Color{0.96f, 0.63f, 0.10f, 1})
                at = i;
        return at;
    };
    EXPECT_EQ(marked(), 2);
    EXPECT_TRUE(Run(detail->UpdateImage(+1)));
    // The index is kept in the detail's own prize record: 2 + 1 wraps to 0, and from there one
    // step back wraps to 2.
    EXPECT_EQ(detail->Prize()->imageIndex, 0);
    EXPECT_EQ(marked(), 0);
    EXPECT_TRUE(detail->nextImageBtn->Interactable());
    EXPECT_TRUE(Run(detail->UpdateImage(-1)));
    EXPECT_EQ(detail->Prize()->imageIndex, 2);

    // One picture: no arrows and no dots.
    Filled(Prize(6));
    // The three dots of the prize before must be gone, since this fill reuses the same detail.
    EXPECT_TRUE(detail->progressCircles.empty());
    EXPECT_FALSE(detail->nextImageBtn->GetObject().ActiveSelf());
    EXPECT_FALSE(detail->prevImageBtn->GetObject().ActiveSelf());
}

TEST_F(PrizeDetailTest, TheConfirmationShowsThePurchase)
{
    SignIn(Qor::UserRegLevels::FULL_REG_GOLD);
    exchange = MakeExchange();
    qor::Objects::PrizeConfirmation* confirmation = exchange->prizeConfirmation.Get();
    ASSERT_NE(confirmation, nullptr);
    qor::Responses::PrizeEntryData entry;
    entry.giveaway_number = 5;
    entry.entries_awarded = 1200;
    entry.tokens_debited = 36000;
    EXPECT_TRUE(Run(confirmation->Init(Prize(5), entry)));
    EXPECT_EQ(TextOf(confirmation->giveawayNumber), "GWY.# 5 | ");
    // The sentence shows the count ungrouped, as 1200, whereas the value fields below group their
    // digits, as in "1,200".
    EXPECT_EQ(TextOf(confirmation->headerDescription),
              "You have received <b>1200 Entries</b> to win the prize shown below.");
    EXPECT_EQ(TextOf(confirmation->prizeTitle), "Prize 5");
    EXPECT_EQ(TextOf(confirmation->giveawayValue), "5");
    EXPECT_EQ(TextOf(confirmation->entriesValue), "1,200");
    EXPECT_EQ(TextOf(confirmation->tokensValue), "36,000");
    std::vector<std::string> opened;
    Qor::UrlClickedEvent = [&](const std::string& url) { opened.push_back(url); };
    confirmation->rulesBtn->Press();
    confirmation->factsBtn->Press();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://rules.example/5", "https://facts.example/5"}));
}

} // namespace
