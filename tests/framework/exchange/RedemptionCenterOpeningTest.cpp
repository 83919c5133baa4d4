/*
 * Opens the exchange screen by its redeem link, by a giveaway number and by a giveaway title, and
 * checks what each way in leaves on screen, in the reader groups and in the static state of
 * Exchange. Further tests load the weekly cell, run the featured countdown, feed in mystery gift
 * answers and scroll the list. Each test builds an exchange over fake endpoints, starts a task or
 * presses a button, lets work run and then reads the widgets. Settle comes before request counts
 * and drawn cells are read, Seconds before alphas, because fades need engine time.
 */
#include "tests/framework/exchange/ExchangeFixture.h"

#include "framework/exchange/GiftBoxFanfare.h"
#include "framework/exchange/GiftBoxModule.h"
#include "framework/exchange/PrizeDetail.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/exchange/WeeklyPrizeListing.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/text/Label.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"

#include <memory>

using qor::Qor;
using qor::testsupport::FakeExchangeEndpoints;
using qor::testsupport::FakeNavigationEndpoints;

namespace
{

class RedemptionCenterOpeningTest : public ExchangeFixture
{
protected:
    // The base set-up runs first, and the counter is then added to whatever handlers the event
    // already has. It captures this, so it must not outlive the fixture.
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        Qor::RedemptionCenterOpenedEvent += [this] { ++opened; };
    }

    // Time passes for tweens and waits.
    static void Seconds(float seconds)
    {
        // Small slices let tweens and waits advance over several frames instead of in one jump:
        // Seconds(0.3f) is about six steps of 0.05.
        for (float t = 0; t < seconds; t += 0.05f)
            engine::Runtime::Current().Step(0.05f);
    }

    // A running total that no test here clears, so the expected values in a test climb: 0, 1, 2,
    // 3, 4.
    std::size_t StatusRequests() const
    {
        return fake.CountOf("GET", FakeExchangeEndpoints::kMysteryGiftPath);
    }

    // The host depends on Qor::Env, so the address is put together at call time. The prefix is the
    // path under which the fake serves prize pictures.
    std::string PictureUrl(const std::string& name) const
    {
        return "https://" + fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::Assets, Qor::Env) +
               FakeNavigationEndpoints::kPrizeImagePrefix + name;
    }

    // A group that is not there counts as off, so the handle is tested before it is dereferenced.
    static bool On(const engine::Handle<engine::access::AccessibleGroupRoot>& group)
    {
        return group && group->Enabled();
    }

    // Searches the slot anew on each call. Loading the weekly prize replaces the cell, so a
    // pointer taken before a load must be fetched again after it.
    static qor::Objects::WeeklyPrizeListing* WeeklyCell(Exchange* exchange)
    {
        return exchange->weeklyPrizeSlot->GetObject()
            .GetComponentInChildren<qor::Objects::WeeklyPrizeListing>();
    }

    // Times the opened event was raised. A test that checks several openings sets it back to zero
    // itself.
    int opened = 0;
};

TEST_F(RedemptionCenterOpeningTest, TheRedeemLinkWaitsForTheFeedThenDrawsTheListWithDefaultChoices)
{
    auto user = SignIn(Qor::UserRegLevels::FULL_REG_GOLD);
    user->TokenBalance = 1234;
    Exchange* exchange = MakeExchange();
    // A choice other than the default, so that the reset made by opening through the link can be
    // seen below.
    Exchange::CurrentSortValue = Footer::SortValues::TokenLowToHigh;

    // The screen counts as open at once, although it stays at alpha 0 until the feeds have
    // arrived.
    exchange->InternalRedeemLink("ignored");
    EXPECT_TRUE(exchange->IsOpen());
    Settle(30);
    // No feed yet: behind the blocker, nothing asked.
    EXPECT_EQ(exchange->canvasGroup->Alpha(), 0.0f);
    EXPECT_EQ(StatusRequests(), 0u);

    // Naming the feeds ends the wait. Settle then lets the fetch and the drawing finish, and the
    // extra 0.3 seconds are for the fade.
    NameFeeds();
    ASSERT_TRUE(Settle());
    Seconds(0.3f);
    EXPECT_EQ(exchange->canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(exchange->canvasGroup->BlocksRaycasts());
    EXPECT_EQ(exchange->tokenBalance->Text(), "1,234");
    EXPECT_EQ(Exchange::CurrentSortValue, Footer::SortValues::Default);
    EXPECT_FALSE(Exchange::_directToPrize);
    EXPECT_GE(opened, 1);
    EXPECT_EQ(StatusRequests(), 1u);
    qor::RedemptionCenterAccessibility& reader = *exchange->redemptionCenterAccessibility;
    // The reader follows what is visible: the main, list and gift groups are on together, while
    // the detail group is off as no giveaway is open.
    EXPECT_TRUE(On(reader.mainGroupRoot) && On(reader.prizeListGroupRoot) && On(reader.giftBoxGroupRoot));
    EXPECT_FALSE(On(reader.detailViewGroupRoot));

    // The first page carries the weekly grand prize cell.
    qor::Objects::WeeklyPrizeListing* cell = WeeklyCell(exchange);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->prizeTitle->Text(), "Weekly Car");
    EXPECT_EQ(cell->subHeader->Text(), "Guaranteed to be awarded on Tuesday");

    // Opening again draws a fresh weekly cell in place of the old one and asks for the gift again.
    exchange->InternalRedeemLink("");
    ASSERT_TRUE(Settle());
    // One child, not two: the old weekly cell has left the slot before the check.
    EXPECT_EQ(exchange->weeklyPrizeSlot->GetObject().ChildCount(), 1);
    EXPECT_EQ(StatusRequests(), 2u);

    // Once the tab is unlocked it is not asked again until the next user load.
    Feeds().SetMysteryGift(R"({"module":{"isLocked":false},"lightbox":{"isLocked":true}})");
    // This direct call is the third request. It unlocks the tab, so the opening after it adds none
    // and the count stays at 3.
    ASSERT_TRUE(Run(exchange->CheckMysteryGiftStatus()));
    exchange->InternalRedeemLink("");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StatusRequests(), 3u);
    // Makes the next opening ask again although the tab was unlocked, which gives the fourth
    // request.
    exchange->ResetMysteryBoxCalls();
    exchange->InternalRedeemLink("");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(StatusRequests(), 4u);
    EXPECT_TRUE(fake.Unrouted().empty());
}

TEST_F(RedemptionCenterOpeningTest, OneGiveawayOpensStraightOnItsDetailAndBackDrawsTheList)
{
    Exchange* exchange = LoadedExchange();
    // The back button used below belongs to the bar, so the bar has to exist before a giveaway is
    // opened.
    auto* bar = MakeService<qor::Uninav>("Uninav");
    struct Case
    {
        std::int64_t number;
        bool opens;
    };
    // The weekly grand prize is not in the list but opens all the same; an unknown number does nothing.
    for (const Case& c : {Case{999, false}, Case{101, true}, Case{104, true}})
    {
        SCOPED_TRACE(c.number);
        opened = 0;
        // The unknown number 999 goes first, while the screen is still closed and the direct flag
        // is still false, so the checks below show that it changed neither.
        exchange->RedeemByPrize(c.number);
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        EXPECT_EQ(exchange->IsOpen(), c.opens);
        EXPECT_EQ(Exchange::_directToPrize, c.opens);
        if (!c.opens)
            continue;
        // Half a second covers both fades, that of the screen and that of the detail, which run at
        // the same time.
        Seconds(0.5f);
        EXPECT_EQ(exchange->canvasGroup->Alpha(), 1.0f);
        EXPECT_TRUE(exchange->canvasGroup->BlocksRaycasts());
        EXPECT_EQ(exchange->detailCanvasGroup->Alpha(), 1.0f);
        // The detail came in while the screen faded in: the reader stays on the detail.
        qor::RedemptionCenterAccessibility& reader = *exchange->redemptionCenterAccessibility;
        EXPECT_TRUE(On(reader.detailViewGroupRoot));
        EXPECT_FALSE(On(reader.mainGroupRoot));
        // The bar's back button closes the exchange.
        bar->HamburgerBackBtnClick();
        EXPECT_FALSE(exchange->IsOpen());
        EXPECT_EQ(exchange->canvasGroup->Alpha(), 0.0f);
    }

    // Back from a detail opened straight: the list is drawn for the first time.
    exchange->RedeemByPrize(104);
    Seconds(0.5f);
    // The direct opening skipped the list, so going back has to draw it. Settle waits for that
    // work and the following half second for the detail to fade out.
    exchange->BackToList();
    ASSERT_TRUE(Settle());
    Seconds(0.5f);
    EXPECT_FALSE(Exchange::_directToPrize);
    EXPECT_EQ(exchange->detailCanvasGroup->Alpha(), 0.0f);
    EXPECT_TRUE(On(exchange->redemptionCenterAccessibility->prizeListGroupRoot));
    EXPECT_NE(WeeklyCell(exchange), nullptr);
}

TEST_F(RedemptionCenterOpeningTest, AGiveawayTitleOpensEachListedGiveawayOfThatExactName)
{
    Exchange* exchange = LoadedExchange();
    qor::Responses::PrizeData a, b, c;
    a.giveaway_number = 1;
    a.prize_name = "Car";
    b.giveaway_number = 2;
    b.prize_name = "car";
    c.giveaway_number = 3;
    c.prize_name = "Car";
    // Replaces the loaded list. The comparison is case-sensitive: "Car" matches numbers 1 and 3
    // and leaves out "car", so the event is raised twice. "Boat" matches nothing and the count
    // stays at 2.
    Exchange::_groomedPrizes = {a, b, c};
    exchange->RedeemByPrize(std::string("Car"));
    EXPECT_EQ(opened, 2);
    exchange->RedeemByPrize(std::string("Boat"));
    EXPECT_EQ(opened, 2);
}

TEST_F(RedemptionCenterOpeningTest, ClosingRightAfterOpeningOnAGiveawayStaysClosed)
{
    Exchange* exchange = LoadedExchange();
    exchange->RedeemByPrize(104);
    // No time passes between opening and closing, so the fade-in has barely begun. The half second
    // afterwards gives any leftover of it the chance to show the screen again, which must not
    // happen.
    exchange->FadePrizes();
    Seconds(0.5f);
    EXPECT_EQ(exchange->canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(exchange->canvasGroup->BlocksRaycasts());
    EXPECT_FALSE(exchange->accessibleUIGroupRoot->Enabled());
}

TEST_F(RedemptionCenterOpeningTest, TheWeeklyCarouselWrapsBothWaysAndItsButtonsComeBackAfterAFailedPicture)
{
    Exchange* exchange = LoadedExchange();
    auto weekly = std::make_shared<qor::Responses::PrizeData>();
    weekly->prize_name = "Weekly Car";
    weekly->images_featured =
        std::vector<std::string>{PictureUrl("one.png"), PictureUrl("two.png"), PictureUrl("three.gif")};
    // An index from outside is kept in range.
    weekly->imageIndex = 7;
    // The prize is shared with the cell's buttons: their presses change imageIndex on this same
    // object, which is why the test can read it from here.
    ASSERT_TRUE(Run(exchange->LoadWeeklyPrize(weekly, exchange->weeklyPrize)));
    qor::Objects::WeeklyPrizeListing* cell = WeeklyCell(exchange);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(weekly->imageIndex, 0);
    ASSERT_TRUE(cell->imageHolder->GetTexture());
    // The served pictures are taller than wide: width drives height.
    auto* fitter = cell->imageHolder->GetObject().GetComponent<engine::ui::AspectRatioFitter>();
    EXPECT_EQ(fitter->GetAspectMode(), engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
    // The ratio is width divided by height. The served picture is 1 wide and kPrizeImageHeight
    // high, so the value is below one.
    EXPECT_FLOAT_EQ(fitter->AspectRatio(), 1.0f / FakeNavigationEndpoints::kPrizeImageHeight);
    EXPECT_TRUE(cell->prevImageBtn->GetObject().ActiveSelf());
    EXPECT_TRUE(cell->nextImageBtn->GetObject().ActiveSelf());

    // Previous from the first picture shows the third (which does not download); next wraps to the first.
    const auto press = [&](engine::ui::Button& button)
    {
        button.Press();
        ASSERT_TRUE(Settle());
        EXPECT_TRUE(cell->prevImageBtn->Interactable());
        EXPECT_TRUE(cell->nextImageBtn->Interactable());
    };
    // The index goes 0, 2, 0, 1. It moves to the third picture even though that one fails to load,
    // so the next press starts from 2 and wraps to 0.
    press(*cell->prevImageBtn);
    EXPECT_EQ(weekly->imageIndex, 2);
    press(*cell->nextImageBtn);
    EXPECT_EQ(weekly->imageIndex, 0);
    press(*cell->nextImageBtn);
    EXPECT_EQ(weekly->imageIndex, 1);

    // One picture: no arrows. No picture at all: the cell is titled and wired all the same.
    weekly->images_featured = std::vector<std::string>{PictureUrl("one.png")};
    // Loading again builds a new cell, in which a single picture leaves nothing to page through.
    ASSERT_TRUE(Run(exchange->LoadWeeklyPrize(weekly, exchange->weeklyPrize)));
    cell = WeeklyCell(exchange);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->prevImageBtn->GetObject().ActiveSelf());
    EXPECT_FALSE(cell->nextImageBtn->GetObject().ActiveSelf());
    // Without the featured pictures the single image field is used. This one does not load, so the
    // holder keeps no texture, yet the title and the enter button are set up.
    weekly->images_featured.reset();
    weekly->image = PictureUrl("missing.gif");
    ASSERT_TRUE(Run(exchange->LoadWeeklyPrize(weekly, exchange->weeklyPrize)));
    cell = WeeklyCell(exchange);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->imageHolder->GetTexture());
    EXPECT_EQ(cell->prizeTitle->Text(), "Weekly Car");
    EXPECT_EQ(cell->enterBtn->onClick.ListenerCount(), 1);
}

TEST_F(RedemptionCenterOpeningTest, TheWidePictureOfTheWeeklyCellLetsHeightDriveWidth)
{
    Exchange* exchange = LoadedExchange();
    auto weekly = std::make_shared<qor::Responses::PrizeData>();
    // Only the single image is set, and it comes from the static content host rather than the
    // assets host used for the carousel.
    weekly->image = "https://" +
                    fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::StaticContent, Qor::Env) +
                    FakeExchangeEndpoints::kWidePicturePath;
    ASSERT_TRUE(Run(exchange->LoadWeeklyPrize(weekly, exchange->weeklyPrize)));
    auto* fitter =
        WeeklyCell(exchange)->imageHolder->GetObject().GetComponent<engine::ui::AspectRatioFitter>();
    EXPECT_EQ(fitter->GetAspectMode(), engine::ui::AspectRatioFitter::AspectMode::HeightControlsWidth);
    // The picture is one high, so its ratio equals its width. The fitter takes the height as given
    // and derives the width, the reverse of the tall picture.
    EXPECT_FLOAT_EQ(fitter->AspectRatio(), FakeExchangeEndpoints::kWidePictureWidth);
}

TEST_F(RedemptionCenterOpeningTest, TheFeaturedCountdownWritesDaysOrSecondsAndStopsWithItsCell)
{
    Exchange* exchange = MakeExchange();
    // Builds a cell by hand with just the labels the countdown writes to. The text "template"
    // marks a label that was never written.
    const auto makeCell = []
    {
        engine::Object* object = engine::Object::Create("Featured");
        auto* cell = object->AddComponent<qor::Objects::PrizeListing>();
        cell->prizeTitle = engine::Object::Create("Title", object)->AddComponent<engine::text::Label>();
        cell->prizeTitle->SetText("Phone");
        cell->endingTimeLabel = engine::Object::Create("Ending", object)->AddComponent<engine::text::Label>();
        cell->endingTimeLabel->SetText("template");
        cell->accessibleMainContentLabel =
            engine::Object::Create("Spoken", object)->AddComponent<engine::access::AccessibleLabel>();
        return cell;
    };
    struct Case
    {
        engine::TimeSpan left;
        const char* label;
        const char* spoken;
    };
    // From a day upwards the label shows days, hours and minutes and drops the seconds, so 2 days
    // 3:04:30 reads 02:03:04. Below that it shows hours, minutes and seconds. Six days ahead is
    // too far off and a past end is too late, so both leave the labels alone.
    const Case cases[] = {
        {engine::TimeSpan::FromDays(2) + engine::TimeSpan::FromHours(3) + engine::TimeSpan::FromMinutes(4) +
             engine::TimeSpan::FromSeconds(30),
         "DRAWING ENDS IN\n<size=+50>02:03:04</size>\nDAYS   HRS   MINS",
         "Phone Drawing ends in 2 days 3 hours 4 minutes."},
        {engine::TimeSpan::FromSeconds(45.5), "DRAWING ENDS IN\n<size=+50>00:00:45</size>\nHRS   MINS   SECS",
         "Phone Drawing ends in 0 hours 0 minutes 45 seconds."},
        {engine::TimeSpan::FromDays(6), "template", ""},
        {-engine::TimeSpan::FromMinutes(1), "template", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        qor::Objects::PrizeListing* cell = makeCell();
        exchange->StartTask(exchange->UpdateFeaturedTimer(cell, engine::DateTime::Now() + c.left));
        // One frame is enough for the first value, which is written before the countdown starts to
        // wait.
        Frames(1);
        EXPECT_EQ(cell->endingTimeLabel->Text(), c.label);
        EXPECT_EQ(cell->accessibleMainContentLabel->Text(), c.spoken);
        // The countdown may still be waiting when its cell goes, so every case also leaves behind
        // a task that has to cope with that.
        cell->GetObject().Destroy();
    }

    // The next second writes the next value, until the cell goes.
    qor::Objects::PrizeListing* cell = makeCell();
    exchange->StartTask(
        exchange->UpdateFeaturedTimer(cell, engine::DateTime::Now() + engine::TimeSpan::FromSeconds(45.5)));
    Frames(1);
    // The clock that gives the time left and the engine time that ends the wait are moved
    // separately. The clock goes from 45.5 to 44.5 seconds left, which is cut to 44, and 1.1
    // seconds of engine time carry the task past its one-second wait.
    clock->Advance(engine::TimeSpan::FromSeconds(1));
    Seconds(1.1f);
    EXPECT_EQ(cell->endingTimeLabel->Text(), "DRAWING ENDS IN\n<size=+50>00:00:44</size>\nHRS   MINS   SECS");
    cell->GetObject().Destroy();
    // Long enough for two more ticks. With the cell gone the task must end without writing to it.
    Seconds(2.5f);
}

TEST_F(RedemptionCenterOpeningTest, TheMysteryGiftStatusUnlocksOnlyWhatTheAnswerUnlocks)
{
    Exchange* exchange = LoadedExchange();
    int failures = 0;
    // Counts connection failures, which stay at zero to the end: even the answer with status 500
    // is dropped without telling the user.
    Qor::ConnectionFail += [&](const std::string&, const std::string&, bool) { ++failures; };
    struct Case
    {
        const char* name;
        std::string body;
        int status;
        bool module;
        bool lightbox;
    };
    // The module part decides first: without it, or with null in its place, an unlocked lightbox
    // has no effect. An unlocked module alone opens the tab but not the lightbox. The oversized
    // body would unlock the module if it were read, but its padding alone already fills the limit.
    const Case cases[] = {
        {"locked", FakeExchangeEndpoints::LockedGift(), 200, false, false},
        {"tab only", R"({"module":{"isLocked":false},"lightbox":{"isLocked":true}})", 200, true, false},
        {"no module part", R"({"lightbox":{"isLocked":false}})", 200, false, false},
        {"module null", R"({"module":null,"lightbox":{"isLocked":false}})", 200, false, false},
        {"no lightbox part", R"({"module":{"isLocked":false}})", 200, true, false},
        {"both", R"({"module":{"isLocked":false},"lightbox":{"isLocked":false,"token_balance":12500}})", 200,
         true, true},
        {"server error", R"({"module":{"isLocked":false},"lightbox":{"isLocked":false}})", 500, false, false},
        {"cut short", R"({"module":{"isLocked":fal)", 200, false, false},
        {"a list", "[]", 200, false, false},
        {"oversized",
         "{\"module\":{\"isLocked\":false},\"pad\":\"" + std::string(Exchange::MaxMysteryGiftBytes, 'x') +
             "\"}",
         200, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Closes what the previous case may have shown. Otherwise the fanfare from "both" would
        // still be up when "server error" expects none.
        exchange->giftBoxFanfare->CloseFanfare();
        Feeds().SetMysteryGift(c.body, c.status);
        ASSERT_TRUE(Run(exchange->CheckMysteryGiftStatus()));
        // The flags follow the latest answer and do not stick: "both" sets them and "server error"
        // right after it clears them again.
        EXPECT_EQ(Exchange::_mysteryGiftModuleUnlocked, c.module);
        EXPECT_EQ(Exchange::_mysteryGiftLightBoxUnlocked, c.lightbox);
        EXPECT_EQ(exchange->giftBoxModule->ModuleLocked(), !c.module);
        EXPECT_EQ(exchange->giftBoxFanfare->IsShown(), c.lightbox);
    }
    EXPECT_EQ(failures, 0);
    // The revealed gift's balance reaches the exchange's label.
    Frames(2);
    // The 12500 comes from the "both" case. The failing answers after it have not touched the
    // label.
    EXPECT_EQ(exchange->tokenBalance->Text(), "12,500");
}

TEST_F(RedemptionCenterOpeningTest, TheGiftTabShowsAtEitherEndOfTheListAndHidesInBetween)
{
    // No feed is needed, as the handler works from the scroll position and the offset of the list
    // content alone.
    Exchange* exchange = MakeExchange();
    qor::Objects::GiftBoxModule& tab = *exchange->giftBoxModule;
    struct Case
    {
        float y;
        float contentY;
        bool shown;
    };
    for (const Case& c : {Case{1.0f, 0, true}, Case{0.5f, 0, false}, Case{0.95f, 500, true},
                          Case{0.0f, 50, true}, Case{0.05f, 400, false}, Case{0.9f, 0, true}})
    {
        SCOPED_TRACE(c.y);
        // The offset is set before the handler is called, so that both values belong to the same
        // scroll. From 0.9 upwards the tab shows with either offset. At the low end, 0.0 with
        // offset 50 shows it and 0.05 with offset 400 hides it.
        exchange->listContent->SetLocalPosition({0, c.contentY, 0});
        exchange->ListViewScrolled({0, c.y});
        EXPECT_EQ(!tab.IsHidden(), c.shown);
    }
}

} // namespace
