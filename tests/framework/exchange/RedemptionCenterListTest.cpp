/*
 * Covers the giveaway list, from grooming the raw feed to the cells on the screen. Grooming
 * filters and sorts the feed into static lists and picks the weekly, featured and promotional
 * giveaways; a redraw then turns one page of the result into cells. The two steps are separate, so
 * a test that changes the feed, the category or a finder range directly must groom before it
 * draws. Buttons and footer choices do both themselves, and the tests then just run frames until
 * the redraw has ended.
 */
#include "tests/framework/exchange/ExchangeFixture.h"

#include "framework/exchange/PrizeListing.h"
#include "framework/navigation/UninavScreen.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

using qor::Qor;
using qor::Objects::PrizeListing;
using qor::Responses::PrizeData;

namespace
{

using Ids = std::vector<std::int64_t>;

// Supplies giveaways with known dates, ways to run a redraw to its end, and readers for the cells
// that are on the screen.
class RedemptionCenterListTest : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
    }

    // The page test leaves the screen reader on. Switching it off here also works when an
    // assertion ends a test early, and it keeps the page size of later tests at eighteen.
    void TearDown() override
    {
        engine::access::ScreenReader::Instance().SetEnabled(false);
        ExchangeFixture::TearDown();
    }

    // A live default giveaway drawn in 2099; tests change what they look at.
    static PrizeData Prize(std::int64_t number, const char* style = "default")
    {
        // The promotion's end carries the number in its seconds: giveaway 7 ends at 00:00:07 and
        // giveaway 18 at 00:00:18. A feed numbered from 1 therefore comes out of grooming in
        // numeric order, which the page tests rely on.
        PrizeData prize;
        prize.giveaway_number = number;
        prize.prize_name = "Prize " + std::to_string(number);
        prize.status = "enabled";
        prize.module_style = style;
        prize.unlock_level = "bronze";
        prize.tokens_per_entry = 100;
        prize.cash_value = 100;
        prize.drawing_date = "2099-01-01T00:00:00Z";
        // Ending order follows the number.
        prize.promotion_end =
            "2098-01-01T00:00:" + std::string(number < 10 ? "0" : "") + std::to_string(number % 60) + "Z";
        prize.category_id = std::vector<int>{1};
        return prize;
    }

    // Giveaways 1 to n, all default.
    static std::vector<PrizeData> Defaults(int n)
    {
        std::vector<PrizeData> prizes;
        for (int i = 1; i <= n; ++i)
            prizes.push_back(Prize(i));
        return prizes;
    }

    // The feed replaced and groomed again.
    static void Feed(Exchange& exchange, std::vector<PrizeData> prizes)
    {
        // This replaces the feed and the groomed lists but draws nothing, so the old cells stay
        // until the next redraw.
        Exchange::_rawPrizeData = std::make_shared<std::vector<PrizeData>>(std::move(prizes));
        exchange.SetPrizeList();
    }

    // A redraw run to its end, then the fades it started.
    static bool Draw(Exchange& exchange, bool showWeekly = true)
    {
        // The redraw ends while its fades are still running, so 20 more frames follow before
        // alphas are read. The result tells whether the redraw itself came to its end.
        const bool done = Run(exchange.ShowPrizes(showWeekly));
        Frames(20);
        return done;
    }

    // Frames until the redraws started by a tap or a choice have ended.
    static void Redrawn()
    {
        // The condition is never true, so all 90 frames run. A tap gives the test no routine to
        // wait for, which leaves a fixed number of frames as the way to let the redraw end.
        qor::testsupport::RunFramesUntil([] { return false; }, 90);
    }

    static std::vector<PrizeListing*> Cells(const Exchange& exchange)
    {
        std::vector<PrizeListing*> cells;
        // The page buttons sit in the same content object, so children without a listing component
        // are skipped. Only direct children count, in the order in which they are shown.
        for (engine::Object* child : exchange.listContent->GetObject().Children())
            if (auto* cell = child->GetComponent<PrizeListing>())
                cells.push_back(cell);
        return cells;
    }

    static Ids CellNumbers(const Exchange& exchange)
    {
        Ids out;
        for (const PrizeListing* cell : Cells(exchange))
            out.push_back(cell->giveawayNumber);
        return out;
    }

    // This reads the object's own switch and ignores its parents. An object can count as shown
    // here while a parent hides it, which is why the reset button is checked through the whole
    // hierarchy instead.
    static bool Shown(const engine::Object& object) { return object.ActiveSelf(); }
    template <class T> static bool Shown(const engine::Handle<T>& part)
    {
        return part->GetObject().ActiveSelf();
    }

    // One cell made from the template of its style, and the cell.
    PrizeListing* Load(Exchange& exchange, const PrizeData& prize, const char* resourceType)
    {
        // A type other than featured or promotion falls back to the standard template. The type is
        // also passed on to the loading routine, so it has to match the template.
        engine::Template<PrizeListing> resource =
            std::string(resourceType) == "FeaturedPrize"    ? exchange.featuredPrize
            : std::string(resourceType) == "PromotionPrize" ? exchange.promotionPrize
                                                            : exchange.standardPrize;
        EXPECT_TRUE(Run(exchange.LoadPrize(prize, resource, resourceType)));
        // Some tests load several cells into the same list, one after the other, so the last one
        // is taken as the new one.
        const auto cells = Cells(exchange);
        return cells.empty() ? nullptr : cells.back();
    }

    // An ISO text `span` from now (with a little slack for the frames that run meanwhile).
    static std::string FromNow(engine::TimeSpan span)
    {
        // The added 30 seconds keep the shown minutes steady. A span of 3 hours and 1 minute is
        // written as 3:01:30 from now, so the cell still reads 1 minute if the frames take up to
        // half a minute.
        return engine::Culture::Invariant().Format(engine::DateTime::UtcNow() + span +
                                                       engine::TimeSpan::FromSeconds(30),
                                                   "yyyy-MM-dd'T'HH:mm:ss'Z'");
    }
};

TEST_F(RedemptionCenterListTest, PagesHoldEighteenCellsOrSixWithTheScreenReaderAndTheButtonsFollow)
{
    Exchange* exchange = LoadedExchange();
    // The second page is looked at only in rows that expect a next button.
    struct Case
    {
        int giveaways;
        bool reader;
        Ids firstPage;
        bool next;
        Ids secondPage;
    };
    Ids eighteen;
    for (int i = 1; i <= 18; ++i)
        eighteen.push_back(i);
    // Eighteen giveaways fill one page exactly and need no next button, while the nineteenth opens
    // a second page. With the screen reader on, thirteen make pages of six, so the second one
    // holds 7 to 12 and is full as well.
    const Case cases[] = {
        {18, false, eighteen, false, {}},
        {19, false, eighteen, true, Ids{19}},
        {13, true, Ids{1, 2, 3, 4, 5, 6}, true, Ids{7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.giveaways);
        // The reader is switched before grooming and drawing, because the page size depends on it.
        engine::access::ScreenReader::Instance().SetEnabled(c.reader);
        Feed(*exchange, Defaults(c.giveaways));
        ASSERT_TRUE(Draw(*exchange));
        EXPECT_EQ(CellNumbers(*exchange), c.firstPage);
        EXPECT_FALSE(Shown(exchange->prevBtn));
        EXPECT_EQ(Shown(exchange->nextBtn), c.next);
        if (!c.next)
            continue;
        // Next and previous are tried in turn, so the first page is drawn a second time and must
        // hold the same cells as before. Pages are counted from 1.
        exchange->nextBtn->Press();
        Redrawn();
        EXPECT_EQ(Exchange::_currentPage, 2);
        EXPECT_EQ(CellNumbers(*exchange), c.secondPage);
        EXPECT_TRUE(Shown(exchange->prevBtn));
        exchange->prevBtn->Press();
        Redrawn();
        EXPECT_EQ(CellNumbers(*exchange), c.firstPage);
    }
    // The page buttons stay below the cells.
    EXPECT_EQ(exchange->navigation->GetObject().GetSiblingIndex(),
              exchange->listContent->GetObject().ChildCount() - 1);
}

TEST_F(RedemptionCenterListTest, EveryRedrawAnnouncesTheExchangeAndLeavesItShownAndUsable)
{
    Exchange* exchange = LoadedExchange();
    // The counter must grow by exactly one for each redraw: 1 after the first and 2 after the
    // second.
    int opened = 0;
    Qor::RedemptionCenterOpenedEvent += [&] { ++opened; };
    ASSERT_TRUE(Draw(*exchange));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(exchange->IsOpen());
    EXPECT_FLOAT_EQ(exchange->canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(exchange->canvasGroup->BlocksRaycasts());
    EXPECT_FLOAT_EQ(exchange->listContentCanvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(exchange->listContentCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(exchange->accessibleUIGroupRoot->Enabled());
    EXPECT_FALSE(Shown(exchange->noResultsMessage));
    // The default feed: featured first, then the default giveaway (the promotion waits for a third).
    EXPECT_EQ(CellNumbers(*exchange), (Ids{102, 104}));
    // The second redraw has to replace the cells of the first. If the old ones stayed, the numbers
    // would appear twice.
    ASSERT_TRUE(Draw(*exchange));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(CellNumbers(*exchange), (Ids{102, 104}));
}

TEST_F(RedemptionCenterListTest, AnEmptyListShowsTheMessageAndItsResetButtonRestoresEveryChoice)
{
    Exchange* exchange = LoadedExchange();
    // No giveaway of the default feed falls between 1 and 2, so this range empties the list. It is
    // pushed straight into the static choices, which grooms nothing, hence the call on the next
    // line.
    Exchange::CurrentPrizeFinderPrizeValues.push_back({1, 2});
    exchange->SetPrizeList();
    ASSERT_TRUE(Draw(*exchange));
    EXPECT_TRUE(Cells(*exchange).empty());
    EXPECT_TRUE(Shown(exchange->noResultsMessage));
    EXPECT_TRUE(exchange->resetFiltersBtn->GetObject().ActiveInHierarchy());

    // The button clears the range, grooms and redraws without further help, so the test only
    // waits.
    exchange->resetFiltersBtn->Press();
    Redrawn();
    EXPECT_TRUE(Exchange::CurrentPrizeFinderPrizeValues.empty());
    EXPECT_EQ(CellNumbers(*exchange), (Ids{102, 104}));
    EXPECT_FALSE(Shown(exchange->noResultsMessage));
}

TEST_F(RedemptionCenterListTest, TheWeeklySlotShowsOnTheFirstPageOfAllOrAloneInItsOwnCategory)
{
    Exchange* exchange = LoadedExchange();
    // The default feed's weekly grand prize (101, category 9) and 19 more of its category, which
    // count as default giveaways.
    std::vector<PrizeData> prizes = *Exchange::_rawPrizeData;
    for (int i = 1; i <= 19; ++i)
    {
        // The extras are numbered 201 to 219 and belong to both the general category and the
        // weekly one. Their late end keeps 101 the weekly prize, because the one that ends soonest
        // is picked.
        PrizeData extra = Prize(200 + i);
        extra.category_id = std::vector<int>{1, 9};
        extra.promotion_end = "2099-01-01T00:00:00Z"; // after every other giveaway
        prizes.push_back(extra);
    }
    Feed(*exchange, prizes);
    // An earlier redraw's weekly cell.
    engine::Object::Create("Earlier Weekly Cell", &exchange->weeklyPrizeSlot->GetObject());
    ASSERT_TRUE(Exchange::WeeklyPrize);
    EXPECT_EQ(Exchange::WeeklyPrize->giveaway_number, 101);
    // The cell count leaves out the weekly cell, which lives in a slot of its own. That is how
    // category 9 can show the slot and still count 0 cells.
    struct Case
    {
        int category;
        bool showWeekly;
        bool slot;
        std::size_t cells;
        bool next;
    };
    const Case cases[] = {
        {1, true, true, 18, true},   // all: the weekly cell above a full page
        {9, true, true, 0, true},    // its own category: the weekly cell alone, the pages still counted
        {7, true, false, 1, false},  // another category: no weekly cell
        {1, false, false, 18, true}, // a finder redraw leaves it out
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.category);
        // The category is set directly, so the list has to be groomed again before the redraw sees
        // it.
        Exchange::CurrentCategory = c.category;
        exchange->SetPrizeList();
        ASSERT_TRUE(Draw(*exchange, c.showWeekly));
        // In the last two rows the slot is hidden but its child is kept, so the count of 1 below
        // holds for every row, whether the slot is shown or not.
        EXPECT_EQ(Shown(exchange->weeklyPrizeSlot), c.slot);
        // One weekly cell at most: the earlier one made way for the first one drawn.
        EXPECT_EQ(exchange->weeklyPrizeSlot->GetObject().ChildCount(), 1);
        EXPECT_EQ(exchange->weeklyPrizeSlot->GetObject().FindChild("Earlier Weekly Cell"), nullptr);
        EXPECT_EQ(Cells(*exchange).size(), c.cells);
        EXPECT_EQ(Shown(exchange->nextBtn), c.next);
    }
    // Page 2 of all: no weekly cell.
    Exchange::CurrentCategory = 1;
    exchange->SetPrizeList();
    exchange->nextBtn->Press();
    Redrawn();
    EXPECT_FALSE(Shown(exchange->weeklyPrizeSlot));
    // The 19 extras join the featured, the default and the promotion giveaway of the feed, which
    // makes 22. The first page takes 18 of them and 4 are left.
    EXPECT_EQ(Cells(*exchange).size(), 4u);
}

TEST_F(RedemptionCenterListTest, StandardCellsShowTheirEndingPriceLevelAndReservation)
{
    Exchange* exchange = LoadedExchange();
    using engine::TimeSpan;
    // A null label or ribbon means that the part must be hidden, and its text and colour are then
    // not compared.
    struct Case
    {
        const char* name;
        TimeSpan left;
        const char* vip;
        const char* label; // null: hidden
        const char* spoken;
        const char* ribbon; // null: hidden
        const char* ribbonColor;
        bool vipIcon, eliteIcon;
    };
    const TimeSpan threeHours = TimeSpan::FromHours(3) + TimeSpan::FromMinutes(1);
    // Below one day the label gives hours and minutes, from one day on days and hours, and at five
    // days it is hidden. Units are plural from 2 upwards, so 0 reads "HR" and "HOUR". A
    // reservation takes the place of the ending time in the spoken text while the visible label
    // keeps it. The spelling of the VIP status may vary in case, as "VIP" and "superstar" show.
    const Case cases[] = {
        {"hours", threeHours, "",
         "ENDS IN: <color=#d01003><size=+15>03</size> HRS <size=+15>01</size> MIN</color>",
         "Car ENDS IN: 3 HOURS 1 MINUTE", nullptr, nullptr, false, false},
        {"one day", TimeSpan::FromDays(1), "",
         "ENDS IN: <color=#d01003><size=+15>01</size> DAY <size=+15>00</size> HR</color>",
         "Car ENDS IN: 1 DAY 0 HOUR", nullptr, nullptr, false, false},
        {"days", TimeSpan::FromDays(2) + TimeSpan::FromHours(2), "",
         "ENDS IN: <color=#d01003><size=+15>02</size> DAYS <size=+15>02</size> HRS</color>",
         "Car ENDS IN: 2 DAYS 2 HOURS", nullptr, nullptr, false, false},
        {"five days", TimeSpan::FromDays(5), "", nullptr, "Car ", nullptr, nullptr, false, false},
        {"elite", threeHours, "elite",
         "ENDS IN: <color=#d01003><size=+15>03</size> HRS <size=+15>01</size> MIN</color>",
         "Car RESERVED FOR VIP ELITE", "RESERVED FOR VIP ELITE", "#2d2b28", false, true},
        {"vip", threeHours, "VIP",
         "ENDS IN: <color=#d01003><size=+15>03</size> HRS <size=+15>01</size> MIN</color>",
         "Car RESERVED FOR VIP", "RESERVED FOR VIP", "#6f7275", true, false},
        {"superStar", threeHours, "superstar",
         "ENDS IN: <color=#d01003><size=+15>03</size> HRS <size=+15>01</size> MIN</color>",
         "Car RESERVED FOR VIP MEMBERS", "RESERVED FOR VIP MEMBERS", "#ffffff", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PrizeData prize = Prize(7);
        prize.prize_name = "Car";
        prize.unlock_vip_status = c.vip;
        // The date is worked out inside the loop, right before the cell is loaded. Computed once
        // for all rows, it would drift by the time the earlier rows took.
        prize.drawing_date = FromNow(c.left);
        PrizeListing* cell = Load(*exchange, prize, "StandardPrize");
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->giveawayNumber, 7);
        EXPECT_EQ(cell->prizeTitle->Text(), "Car");
        EXPECT_EQ(Shown(cell->endingTimeLabel), c.label != nullptr);
        if (c.label)
        {
            EXPECT_EQ(cell->endingTimeLabel->Text(), c.label);
        }
        EXPECT_EQ(cell->accessibleMainContentLabel->Text(), c.spoken);
        EXPECT_EQ(Shown(*cell->vipBanner), c.ribbon != nullptr);
        if (c.ribbon)
        {
            EXPECT_EQ(cell->vipBannerLabel->Text(), c.ribbon);
            EXPECT_EQ(cell->vipBannerBackground->GetColor(), *engine::Color::FromHtml(c.ribbonColor));
            EXPECT_EQ(Shown(*cell->vipBannerVipIcon), c.vipIcon);
            EXPECT_EQ(Shown(*cell->vipBannerVipEliteIcon), c.eliteIcon);
        }
    }

    // The price with group separators, the level banner in capitals, and a drawing already past
    // counting as ending now.
    PrizeData prize = Prize(8);
    // 1234 becomes "1,234" in the visible and in the spoken text. The level's underscore turns
    // into a space, and its letters into capitals for the banner.
    prize.tokens_per_entry = 1234;
    prize.unlock_level = "Yellow_Diamond";
    // Two hours in the past must not give negative numbers or hide the label: it stays and reads
    // 00 HR 00 MIN.
    prize.drawing_date = FromNow(-TimeSpan::FromHours(2));
    PrizeListing* cell = Load(*exchange, prize, "StandardPrize");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->enterNowInfo->Text(),
              "ENTER WITH\n<color=#6c6><size=+20><b>1,234</b></size>\nTOKENS</color>");
    EXPECT_EQ(cell->accessibleBottomButton->Text(), "Enter with 1,234 tokens");
    EXPECT_EQ(cell->lockedBannerLabel->Text(), "Available at\nYELLOW DIAMOND LEVEL");
    EXPECT_EQ(cell->lockedBanner->GetColor(), *engine::Color::FromHtml("#c9bc1c"));
    EXPECT_EQ(cell->endingTimeLabel->Text(),
              "ENDS IN: <color=#d01003><size=+15>00</size> HR <size=+15>00</size> MIN</color>");
}

TEST_F(RedemptionCenterListTest, PromotionAndFeaturedCellsFillTheirOwnTexts)
{
    Exchange* exchange = LoadedExchange();
    PrizeData promotion = Prize(3, "promotion");
    promotion.prize_name = "Promo Watch";
    // The value is written in two ways: "$1,500.00" on the cell and "$1500" for the screen reader.
    // The name is put in capitals in the visible title but keeps its own spelling when spoken.
    promotion.cash_value = 1500;
    PrizeListing* cell = Load(*exchange, promotion, "PromotionPrize");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->prizeTitle->Text(), "<color=#ef970b><size=-20>WIN A NEW</size></color>\nPROMO WATCH");
    EXPECT_EQ(cell->prizeValue->Text(), "VALUED AT $1,500.00");
    EXPECT_EQ(cell->accessibleMainContentLabel->Text(), "Win a new Promo Watch - Valued at $1500");
    EXPECT_EQ(cell->enterNowInfo->Text(),
              "ENTER WITH\n<color=#6c6><size=+20><b>100</b></size>\nTOKENS</color>");

    PrizeData featured = Prize(4, "featured");
    featured.prize_name = "Featured Phone";
    // The promotion cell is still in the list, so the variable now points to the newer one. A
    // featured title is the plain name, without the lead-in or the capitals of a promotion.
    cell = Load(*exchange, featured, "FeaturedPrize");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->prizeTitle->Text(), "Featured Phone");
    EXPECT_EQ(cell->enterNowInfo->Text(),
              "ENTER WITH\n<color=#6c6><size=+20><b>100</b></size>\nTOKENS</color>");
    EXPECT_EQ(cell->accessibleBottomButton->Text(), "Enter with 100 tokens");
}

TEST_F(RedemptionCenterListTest, AThumbnailThatCannotBeDownloadedLeavesTheCellFilledWithoutAPicture)
{
    Exchange* exchange = LoadedExchange();
    PrizeData prize = Prize(5);
    // The fake server has no such picture. The load helper expects the routine to reach its end,
    // so a failed download may not stop the cell from being filled.
    prize.image = FeedUrl("/images/missing.png");
    PrizeListing* cell = Load(*exchange, prize, "StandardPrize");
    ASSERT_NE(cell, nullptr);
    // Exactly one request means that the picture was asked for and not tried again.
    EXPECT_EQ(fake.CountOf("GET", "/images/missing.png"), 1u);
    EXPECT_FALSE(cell->thumbnail->GetTexture());
    EXPECT_EQ(cell->giveawayNumber, 5);
    EXPECT_EQ(cell->prizeTitle->Text(), "Prize 5");
}

TEST_F(RedemptionCenterListTest, ARedrawStartedWhileCellsAreStillBeingMadeTakesOverTheList)
{
    Exchange* exchange = LoadedExchange();
    // Slow thumbnails, so that the first redraw is still making cells.
    std::vector<PrizeData> prizes = Defaults(6);
    // Each giveaway gets a picture address of its own, and each answer is delayed by 20
    // milliseconds, which spreads the making of the cells over many frames.
    for (PrizeData& prize : prizes)
        prize.image = FeedUrl(("/images/slow-" + std::to_string(prize.giveaway_number) + ".png").c_str());
    Feed(*exchange, prizes);
    fake.answerDelayMs = 20;
    exchange->StartShowPrizes(true);
    // Two cells prove that the first redraw is under way, and the second is started at that
    // moment. Waiting for all six here would test two redraws in a row instead.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return Cells(*exchange).size() >= 2; }));
    exchange->StartShowPrizes(true);
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return Cells(*exchange).size() == 6; }, 3000));
    // Six cells may be reached while the first redraw could still add more. The extra frames would
    // bring such cells to light, and the numbers then show that none is doubled or out of order.
    Redrawn();
    EXPECT_EQ(CellNumbers(*exchange), (Ids{1, 2, 3, 4, 5, 6}));
    EXPECT_FLOAT_EQ(exchange->canvasGroup->Alpha(), 1.0f);
}

TEST_F(RedemptionCenterListTest, FooterChoicesRedrawTheListAndAFinderChoiceLeavesTheWeeklyCellOut)
{
    Exchange* exchange = LoadedExchange();
    ASSERT_TRUE(Draw(*exchange));
    EXPECT_TRUE(Shown(exchange->weeklyPrizeSlot));
    Footer* footer = Footer::Instance;
    ASSERT_NE(footer, nullptr);

    // "Tech" (7): the featured and the promotion giveaways.
    const auto entries = footer->categoriesList->GetObject().GetComponentsInChildren<qor::PrizeFooterItem>();
    // The first entry stands for all categories and the second for category 7. Both are pressed
    // below by their position.
    ASSERT_EQ(entries.size(), 3u);
    entries[1]->contentButton->Press();
    Redrawn();
    EXPECT_EQ(Exchange::CurrentCategory, 7);
    // Category 7 also holds the promotion giveaway, but with a single giveaway before it the list
    // never reaches the three it waits for, so the featured one stands alone.
    EXPECT_EQ(CellNumbers(*exchange), (Ids{102}));
    EXPECT_FALSE(Shown(exchange->weeklyPrizeSlot));

    // A finder choice of $500 or more in all categories: the featured phone, no weekly cell.
    entries[0]->contentButton->Press();
    // The weekly cell has to come back first. Without this step, its absence after the finder
    // choice could be left over from category 7.
    Redrawn();
    EXPECT_TRUE(Shown(exchange->weeklyPrizeSlot));
    exchange->UpdatePrizeFinderPrizeValues(nullptr, Footer::PrizeFinderPrizeValues[3].second);
    Redrawn();
    EXPECT_EQ(CellNumbers(*exchange), (Ids{102}));
    EXPECT_FALSE(Shown(exchange->weeklyPrizeSlot));
}

TEST_F(RedemptionCenterListTest, ClosingWhileTheScreenFadesInKeepsItClosed)
{
    Exchange* exchange = LoadedExchange();
    // The routine is run without the extra frames of the draw helper, so the screen is still
    // fading in when it is closed.
    ASSERT_TRUE(Run(exchange->ShowPrizes(true)));
    exchange->FadePrizes();
    // Thirty frames are more than the 20 that the draw helper allows for a fade. A fade-in that
    // was still running would have raised the alpha by now.
    Frames(30);
    EXPECT_FLOAT_EQ(exchange->canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(exchange->canvasGroup->BlocksRaycasts());
}

TEST_F(RedemptionCenterListTest, TheBarShowsLoadingUntilTheListIsDrawnAndItsBackButtonClosesTheExchange)
{
    // The bar is made before the exchange draws, since its blocker carries the loading text.
    qor::Uninav* bar = qor::UninavScreen::Bar().Instantiate(nullptr);
    ASSERT_NE(bar, nullptr);
    Exchange* exchange = LoadedExchange();
    exchange->StartShowPrizes(true);
    // Two frames are enough for the text to appear and too few for the list to be drawn. After the
    // redraw the blocker must be gone.
    Frames(2);
    EXPECT_EQ(bar->frameworkBlockerText->Text(), "Loading Prizes...");
    Redrawn();
    EXPECT_FLOAT_EQ(bar->frameworkBlocker->Alpha(), 0.0f);
    EXPECT_TRUE(exchange->IsOpen());
    bar->HamburgerBackBtnClick();
    EXPECT_FALSE(exchange->IsOpen());
}

// --- grooming ------------------------------------------------------------------------------------------

TEST_F(RedemptionCenterListTest, GroomingKeepsLiveGiveawaysAndPlacesFeaturedAndPromotionOnes)
{
    Exchange* exchange = MakeExchange();
    // The last argument is the day in January 2098 on which the promotion ends. A zero is put in
    // front of it, so it must be a single digit.
    const auto styled = [](std::int64_t number, const char* style, int end)
    {
        PrizeData prize = Prize(number, style);
        prize.promotion_end = "2098-01-0" + std::to_string(end) + "T00:00:00Z";
        return prize;
    };
    // Both of these must drop out: 90 because its drawing date has passed, although its promotion
    // runs until 2098, and 91 because the status has to be spelled "enabled" exactly.
    PrizeData past = Prize(90);
    past.drawing_date = "2020-01-01T00:00:00Z";
    PrizeData capitalised = Prize(91);
    capitalised.status = "Enabled";
    // Featured A (1), B (2, ending last); defaults C to F (3 to 6); promotion P (50).
    Feed(*exchange, {styled(1, "featured", 1), styled(2, "featured", 9), styled(3, "default", 3),
                     styled(4, "default", 4), styled(5, "default", 5), styled(6, "default", 6),
                     styled(50, "promotion", 1), past, capitalised});
    // The two featured ones and default 3 make three, then the promotion 50 is placed, and the
    // other defaults follow by their end. Only the first featured one keeps its style; the second
    // holds its place this time but is turned into a default.
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (Ids{1, 2, 3, 50, 4, 5, 6}));
    EXPECT_EQ(Exchange::_groomedPrizes[1].module_style, "default");
    EXPECT_EQ(Exchange::FeaturedPrize->giveaway_number, 1);
    EXPECT_EQ(Exchange::PromotionalPrize->giveaway_number, 50);
    // From now on B is a default giveaway, sorted among the others.
    exchange->SetPrizeList();
    // The changed style has outlived the first grooming. With one featured giveaway left, 3 and 4
    // make up the three before the promotion, and 2 moves to the end because it ends on the 9th.
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (Ids{1, 3, 4, 50, 5, 6, 2}));

    // Four featured ones: the list passes three before the defaults start, so the promotion stays out.
    Feed(*exchange, {styled(1, "featured", 1), styled(2, "featured", 2), styled(3, "featured", 3),
                     styled(4, "featured", 4), styled(5, "default", 5), styled(50, "promotion", 1)});
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (Ids{1, 2, 3, 4, 5}));
}

TEST_F(RedemptionCenterListTest, GroomingPicksTheWeeklyPrizeAndBreaksTiesByCashValue)
{
    Exchange* exchange = LoadedExchange();
    // The giveaways below are put into category 9 by number, so the test stops here if the feed
    // names a different weekly category.
    ASSERT_EQ(exchange->WeeklyPrizeId(), 9);
    PrizeData later = Prize(1);
    later.category_id = std::vector<int>{1, 9};
    later.promotion_end = "2098-06-01T00:00:00Z";
    // The copy is in the same weekly category but ends in May instead of June, so 2 becomes the
    // weekly prize and leaves the list. Giveaway 1 stays in it as an ordinary one.
    PrizeData sooner = later;
    sooner.giveaway_number = 2;
    sooner.promotion_end = "2098-05-01T00:00:00Z";
    PrizeData cheap = Prize(3);
    cheap.cash_value = 10;
    PrizeData dear = Prize(4);
    dear.cash_value = 1000;
    // With equal ends the cash value decides, and the higher one comes first: 1000 before 10.
    // Giveaway 1 follows because it ends months later.
    dear.promotion_end = cheap.promotion_end;
    Feed(*exchange, {later, sooner, cheap, dear});
    EXPECT_EQ(Exchange::WeeklyPrize->giveaway_number, 2);
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (Ids{4, 3, 1}));

    // The same finder entry twice: no range left and the whole list back.
    exchange->UpdatePrizeFinderPrizeValues(nullptr, Footer::PrizeFinderPrizeValues[3].second);
    // Only the giveaway worth 1000 lies in the range of $500 or more. Choosing the same entry
    // again takes the range away instead of adding it twice.
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (Ids{4}));
    exchange->UpdatePrizeFinderPrizeValues(nullptr, Footer::PrizeFinderPrizeValues[3].second);
    EXPECT_TRUE(Exchange::CurrentPrizeFinderPrizeValues.empty());
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (Ids{4, 3, 1}));

    // VIP names in any case.
    PrizeData reserved = Prize(5);
    reserved.unlock_vip_status = "superStar";
    PrizeData shouted = Prize(6);
    shouted.unlock_vip_status = "ELITE";
    // Mixed case and capitals are both accepted as VIP names, so neither giveaway is dropped, and
    // they keep the order of their ends.
    Feed(*exchange, {reserved, shouted});
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (Ids{5, 6}));
}

} // namespace
