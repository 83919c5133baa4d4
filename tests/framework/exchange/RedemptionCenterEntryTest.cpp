/*
 * Follows a giveaway from the tap on its cell to the detail, the purchase, the confirmation and
 * back to the list, against a fake feed server. A tap either fills the detail, shows the
 * registration prompt or opens the locked banner of the cell, depending on the user's levels. A
 * purchase posts the entries, refreshes the navigation bar and opens the confirmation only when
 * the answer matches the giveaway. Requests and fades take frames, so the tests settle the
 * requests first and then step the runtime before they read alphas and positions.
 */
#include "tests/framework/exchange/ExchangeFixture.h"

#include "framework/exchange/PrizeConfirmation.h"
#include "framework/exchange/PrizeDetail.h"
#include "framework/exchange/PrizeListing.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/navigation/CompleteRegistration.h"
#include "framework/navigation/Uninav.h"
#include "framework/navigation/UninavScreen.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

using qor::Qor;
using qor::Objects::PrizeListing;
using qor::Responses::PrizeData;
using qor::testsupport::FakeExchangeEndpoints;

namespace
{

// Adds to the exchange fixture what a purchase needs: a cell to tap, a giveaway looked up by its
// number, and the navigation bar whose blocker covers the screen meanwhile.
class RedemptionCenterEntryTest : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        // The expected texts contain group separators, such as "9,500", so the culture may not
        // depend on the machine.
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
    }

    static void Step(double seconds) { engine::Runtime::Current().RunFor(seconds); }

    // A cell as the list makes one: a locked banner (closed) and an enter button.
    static PrizeListing* Cell()
    {
        engine::Object* root = engine::Object::Create<engine::ui::RectTransform>("Cell");
        auto* cell = root->AddComponent<PrizeListing>();
        engine::Object* banner = engine::Object::Create<engine::ui::RectTransform>("Locked Banner", root);
        cell->lockedBanner = banner->AddComponent<engine::ui::Image>();
        cell->lockedBannerTransform = &banner->TransformAs<engine::ui::RectTransform>();
        // A height of 0 is the closed state. The banner test expects 224 once the banner is open
        // and 0 again after hiding, while the width stays 900.
        cell->lockedBannerTransform->SetSizeDelta({900, 0});
        engine::Object* label = engine::Object::Create<engine::ui::RectTransform>("Label", banner);
        cell->lockedBannerLabel = label->AddComponent<engine::text::Label>();
        engine::Object* enter = engine::Object::Create<engine::ui::RectTransform>("Enter", root);
        cell->enterBtn = enter->AddComponent<engine::ui::Button>();
        cell->enterBtnTransform = &enter->TransformAs<engine::ui::RectTransform>();
        return cell;
    }

    // The groomed giveaway with that number.
    static PrizeData Listed(std::int64_t number)
    {
        // The giveaway is returned as a copy, so a test can change its fields without touching the
        // list. An unknown number records a failure and gives back an empty giveaway, and the test
        // goes on.
        for (const PrizeData& prize : Exchange::_groomedPrizes)
            if (prize.giveaway_number == number)
                return prize;
        ADD_FAILURE() << "giveaway " << number << " is not listed";
        return {};
    }

    // The exchange with the navigation bar, both feeds loaded and the detail of `number` open.
    Exchange* OpenDetail(std::int64_t number)
    {
        Exchange* exchange = LoadedExchange();
        // The balance is set before the detail opens and covers the purchases made in these tests:
        // 5 entries cost 500 of the 10000 tokens.
        qor::QorUserService::User->TokenBalance = 10000;
        bar = qor::UninavScreen::Bar().Instantiate(nullptr);
        Settle();
        exchange->LoadPrizeDetail(Cell(), Listed(number));
        Settle();
        // Settling finishes the requests, and the extra 0.3 seconds let the detail finish fading
        // in, so callers can compare its alpha with exactly 1.
        Step(0.3);
        return exchange;
    }

    // Types `entries` and presses enter.
    static void Buy(Exchange& exchange, int entries)
    {
        // The first call sets the number of entries and the press submits it. Nothing is waited
        // for here, so a caller can look at the pending state before it settles.
        exchange.prizeDetail->OnEntryBtnClick(entries);
        exchange.prizeDetail->enterBtn->Press();
    }

    std::string BlockerText() const
    {
        // The question mark stands for a missing bar or label, so the comparison fails with a
        // readable text instead of following a null pointer.
        return bar && bar->frameworkBlockerText ? bar->frameworkBlockerText->Text() : "?";
    }

    qor::Uninav* bar = nullptr;
};

TEST_F(RedemptionCenterEntryTest, BelowFullRegistrationThePromptShowsInsteadOfTheDetail)
{
    Exchange* exchange = LoadedExchange();
    // The level is lowered after loading, so it is the tap on the cell that meets it. A null prize
    // below shows that the detail was never filled, not merely hidden.
    qor::QorUserService::User->RegLevel = Qor::UserRegLevels::MINI_REG_PLUS;
    exchange->LoadPrizeDetail(Cell(), Listed(104));
    Settle();
    Step(0.5);
    EXPECT_EQ(exchange->prizeDetail->Prize(), nullptr);
    EXPECT_EQ(exchange->detailCanvasGroup->Alpha(), 0.0f);
    ASSERT_TRUE(exchange->regPopup);
    EXPECT_EQ(exchange->regPopup->canvas->Alpha(), 1.0f);
}

TEST_F(RedemptionCenterEntryTest, AnUnmetRequirementOpensTheCellsBannerInsteadOfTheDetail)
{
    using Rewards = Qor::UserRewardsLevels;
    using Vip = Qor::UserVipLevels;
    // The first five fields after the name set the user against the requirements of the giveaway,
    // and the rest is what the cell must show. The last number is the height to which the enter
    // button moves: 235 in the default style, 0 in the featured and promotion styles.
    struct Case
    {
        const char* name;
        Rewards userLevel;
        Vip userVip;
        const char* unlockLevel;
        const char* unlockVip;
        const char* style;
        const char* text;
        const char* colour;
        bool spoken;
        float enterY;
    };
    // The VIP rows pair a low unlock level with a user above it, so the text comes from the VIP
    // status. The other two rows ask for a level above silver. Only VIP reservations are spoken,
    // and their text has a space before the line break that belongs to the expected value.
    const Case cases[] = {
        {"vip on elite", Rewards::diamond, Vip::vip, "Bronze", "elite", "default", "RESERVED \nFOR VIP ELITE",
         "#2d2b28", true, 235},
        {"star on superStar", Rewards::diamond, Vip::star, "Bronze", "superStar", "default",
         "RESERVED \nFOR SUPERSTAR", "#ffffff", true, 235},
        {"silver on gold", Rewards::silver, Vip::none, "Gold", "", "default", "Available at\nGOLD LEVEL",
         "#ceab49", false, 235},
        {"featured on yellow diamond", Rewards::silver, Vip::elite, "yellow_diamond", "", "featured",
         "Available at\nYELLOW DIAMOND LEVEL", "#c9bc1c", false, 0},
        {"promotion on vip", Rewards::silver, Vip::none, "bronze", "vip", "promotion", "RESERVED \nFOR VIP",
         "#6f7275", true, 0},
    };
    Exchange* exchange = LoadedExchange();
    engine::access::ScreenReader& reader = engine::access::ScreenReader::Instance();
    reader.SetEnabled(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qor::QorUserService::User->RewardsLevel = c.userLevel;
        qor::QorUserService::User->VipLevel = c.userVip;
        PrizeData prize = Listed(104);
        prize.unlock_level = c.unlockLevel;
        prize.unlock_vip_status = c.unlockVip;
        prize.module_style = c.style;
        PrizeListing* cell = Cell();
        // The log is emptied for each row, so its last entry cannot come from the row before.
        reader.ClearSpokenLog();
        exchange->LoadPrizeDetail(cell, prize);
        Step(0.3);
        EXPECT_EQ(exchange->prizeDetail->Prize(), nullptr);
        EXPECT_EQ(cell->lockedBannerLabel->Text(), c.text);
        EXPECT_EQ(cell->lockedBanner->GetColor(), *engine::Color::FromHtml(c.colour));
        EXPECT_EQ(cell->lockedBannerTransform->SizeDelta(), (engine::Vector2{900, 224}));
        EXPECT_EQ(cell->enterBtnTransform->AnchoredPosition().y, c.enterY);
        // The empty check comes first because the last entry of an empty log may not be read. For
        // rows that are not spoken, either an empty log or a different last text passes.
        EXPECT_EQ(!reader.SpokenLog().empty() && reader.SpokenLog().back() == c.text, c.spoken);

        exchange->HideEnterLockedBanner(cell);
        Step(0.3);
        EXPECT_EQ(cell->lockedBannerTransform->SizeDelta(), (engine::Vector2{900, 0}));
        EXPECT_EQ(cell->enterBtnTransform->AnchoredPosition().y, 0.0f);
    }
    // The screen reader is one shared instance, so it is switched off again for whatever runs
    // next.
    reader.SetEnabled(false);
}

TEST_F(RedemptionCenterEntryTest, APurchaseRefreshesTheBalanceAndLeadsToTheConfirmationAndBack)
{
    Exchange* exchange = OpenDetail(104);
    ASSERT_NE(exchange->prizeDetail->Prize(), nullptr);
    EXPECT_EQ(exchange->prizeDetail->Prize()->giveaway_number, 104);
    EXPECT_EQ(exchange->detailCanvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(exchange->detailCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(exchange->redemptionCenterAccessibility->detailViewGroupRoot->Enabled());
    EXPECT_FALSE(exchange->redemptionCenterAccessibility->prizeListGroupRoot->Enabled());

    // Loading has made requests of its own. Clearing them here means that the counts below can
    // only come from the purchase and the refresh it causes.
    fake.ClearRequests();
    Buy(*exchange, 5);
    // This is read before settling, while the post is still on its way. Later the blocker is gone,
    // as its alpha of 0 shows further down.
    EXPECT_EQ(BlockerText(), "Submitting your 5 entries...");
    Settle();
    Step(0.3);
    const auto posted = fake.LastRequestTo("POST", FakeExchangeEndpoints::kEntryPath);
    ASSERT_TRUE(posted);
    EXPECT_NE(posted->body.find("\"rules_id\":\"r-104\""), std::string::npos) << posted->body;
    EXPECT_NE(posted->body.find("\"qty\":5"), std::string::npos) << posted->body;
    EXPECT_EQ(posted->Header("Authentication"), "held-token");
    ASSERT_TRUE(Exchange::_prizeEntryResponse);
    // Five entries at 100 tokens cost 500, so 10000 becomes 9500. The balance label shows the same
    // number with a separator, and the confirmation shows the 500.
    EXPECT_EQ(Exchange::_prizeEntryResponse->tokens, 9500);
    EXPECT_EQ(exchange->tokenBalance->Text(), "9,500");
    // The navigation bar refreshed everything (its navigation call among the steps).
    EXPECT_GE(fake.CountOf("POST", "/v2/feature"), 1u);
    // No token-exchange ad group: the confirmation follows at once.
    EXPECT_EQ(exchange->confirmationCanvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(exchange->prizeConfirmation->headerDescription->Text(),
              "You have received <b>5 Entries</b> to win the prize shown below.");
    EXPECT_EQ(exchange->prizeConfirmation->tokensValue->Text(), "500");
    EXPECT_TRUE(exchange->redemptionCenterAccessibility->confirmationViewGroupRoot->Enabled());
    EXPECT_FALSE(exchange->redemptionCenterAccessibility->detailViewGroupRoot->Enabled());
    EXPECT_EQ(bar->frameworkBlocker->Alpha(), 0.0f);

    // Enter again: the same detail, not filled again.
    exchange->prizeConfirmation->enterAgainBtn->Press();
    Step(0.3);
    EXPECT_EQ(exchange->detailCanvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(exchange->confirmationCanvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(exchange->confirmationCanvasGroup->BlocksRaycasts());
    EXPECT_FALSE(exchange->confirmationAccessibleUIGroupRoot->Enabled());
    // The 5 typed before the purchase is still there, which shows that the detail was faded back
    // in and not loaded again.
    EXPECT_EQ(exchange->prizeDetail->entryInput->Text(), "5");

    // Back to the list; a late ad outcome opens nothing.
    exchange->prizeDetail->backBtn->Press();
    Step(0.3);
    EXPECT_EQ(exchange->detailCanvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(exchange->detailCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(exchange->redemptionCenterAccessibility->prizeListGroupRoot->Enabled());
    // The event is raised by hand after the user has left the detail. The confirmation must stay
    // closed, although the same giveaway was bought a moment ago.
    Qor::AdCompleteEvent.Invoke();
    Step(0.3);
    EXPECT_EQ(exchange->confirmationCanvasGroup->Alpha(), 0.0f);
}

TEST_F(RedemptionCenterEntryTest, TheDetailReopensAtThePictureLastShown)
{
    Exchange* exchange = LoadedExchange();
    // The loop takes references because the pictures must land in the list itself; the lookup
    // helper would only change a copy. Two pictures are enough for one step from index 0 to index
    // 1.
    for (PrizeData& prize : Exchange::_groomedPrizes)
        if (prize.giveaway_number == 104)
            prize.images = std::vector<std::string>{"https://img.example/1.png", "https://img.example/2.png"};
    exchange->LoadPrizeDetail(Cell(), Listed(104));
    Settle();
    EXPECT_TRUE(Run(exchange->prizeDetail->UpdateImage(+1)));
    exchange->BackToList();
    // Going back stores the index in the groomed list and in the raw feed. Grooming rebuilds the
    // list from the raw feed, so an index kept only in the groomed list would be lost at the next
    // grooming.
    EXPECT_EQ(Listed(104).imageIndex, 1);
    ASSERT_TRUE(Exchange::_rawPrizeData);
    EXPECT_EQ(Exchange::_rawPrizeData->back().imageIndex, 1);
    exchange->LoadPrizeDetail(Cell(), Listed(104));
    Settle();
    EXPECT_EQ(exchange->prizeDetail->Prize()->imageIndex, 1);
}

TEST_F(RedemptionCenterEntryTest, ASecondTapWhileThePurchaseIsOnItsWayBuysNothing)
{
    Exchange* exchange = OpenDetail(104);
    // There is no settling between the two presses, so the second one meets a purchase that is
    // still pending. One post in total proves that it was dropped, not queued.
    Buy(*exchange, 5);
    EXPECT_TRUE(exchange->PurchasePending());
    exchange->prizeDetail->enterBtn->Press();
    Settle();
    EXPECT_EQ(fake.CountOf("POST", FakeExchangeEndpoints::kEntryPath), 1u);
    EXPECT_FALSE(exchange->PurchasePending());
    Step(0.3);
    EXPECT_EQ(exchange->confirmationCanvasGroup->Alpha(), 1.0f);

    // Once done, the next purchase goes out (the bar's refresh has set the balance the fake knows).
    exchange->prizeConfirmation->enterAgainBtn->Press();
    Step(0.3);
    qor::QorUserService::User->TokenBalance = 10000;
    Buy(*exchange, 2);
    Settle();
    // The requests are not cleared in this test, so 2 is the first purchase plus this one.
    EXPECT_EQ(fake.CountOf("POST", FakeExchangeEndpoints::kEntryPath), 2u);
}

TEST_F(RedemptionCenterEntryTest, AFailedUnreadableOrUnmatchedPurchaseOpensNoConfirmation)
{
    // The failure count is the number of connection failure calls expected, and the last field
    // tells whether the bar's blocker stays up after the answer.
    struct Case
    {
        const char* name;
        std::string body;
        int status;
        int failures;
        bool blockerStays;
    };
    // A status of 500 reports one failure and keeps the blocker. A 200 that cannot be parsed
    // reports none but keeps the blocker too. The last answer can be read but names giveaway 999
    // instead of 104, so the blocker goes away and the confirmation still does not open.
    const Case cases[] = {
        {"server error", "{\"code\":500}", 500, 1, true},
        {"unreadable", "<html>", 200, 0, true},
        {"another giveaway",
         "{\"giveaway_number\":999,\"entries_awarded\":5,\"tokens\":1,\"tokens_debited\":5}", 200, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Exchange keeps state in static members, so each row starts from a fresh runtime and
        // framework. The answer is set after the reset and before the purchase that receives it.
        engine::Runtime::Reset();
        ResetFramework();
        qor::Controller::GetInstance();
        Feeds().SetEntryAnswer(c.body, c.status);
        int failures = 0;
        Qor::ConnectionFail = [&](const std::string&, const std::string&, bool) { ++failures; };
        Exchange* exchange = OpenDetail(104);
        const std::string balance = exchange->tokenBalance->Text();
        Buy(*exchange, 5);
        Settle();
        Step(0.3);
        EXPECT_EQ(failures, c.failures);
        EXPECT_FALSE(exchange->PurchasePending());
        EXPECT_EQ(exchange->confirmationCanvasGroup->Alpha(), 0.0f);
        EXPECT_EQ(exchange->detailCanvasGroup->Alpha(), 1.0f);
        EXPECT_EQ(bar->frameworkBlocker->Alpha() == 1.0f, c.blockerStays);
        // The last row's answer carries a token count of its own, so the balance text is compared
        // only in the two rows that bring no usable answer.
        if (c.blockerStays)
        {
            EXPECT_EQ(exchange->tokenBalance->Text(), balance);
        }
    }
}

} // namespace
