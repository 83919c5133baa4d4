/*
 * Tests the bar below the prize list with its category, sort and finder menus, working on an
 * exchange whose feeds are loaded. Button presses and toggles change static state on the footer
 * and the exchange: the open menu, the chosen entries, the filter values and the groomed prize
 * list. The tests compare that state with what the entries show by colour, toggle and icon. A last
 * test works out the finder's date bounds from given times and needs no exchange at all.
 */
#include "tests/framework/exchange/ExchangeFixture.h"

#include "engine/access/AccessibleButton.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"

using qor::PrizeFooterItem;
using qor::Qor;

namespace
{

// Blue marks a chosen entry's label and grey one that is not chosen; the tests compare these
// colours exactly.
const engine::Color kBlue{0.1f, 0.57f, 0.92f, 1.0f};
const engine::Color kGrey{0.73f, 0.73f, 0.73f, 1.0f};

// Keeps the loaded exchange and its footer at hand and finds menu entries by their label.
class PrizeFooterTest : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        exchange = LoadedExchange();
        footer = Footer::Instance;
        // A fatal failure in the set-up keeps the test body from running, so the tests can use the
        // footer without checking it again.
        ASSERT_NE(footer, nullptr);
    }

    // The entries of a menu, in the order made.
    static std::vector<PrizeFooterItem*> Entries(qor::Objects::PrizeFooterMenu* menu)
    {
        // Looks at direct children only and skips those without the item component, so other parts
        // of the menu do not count as entries.
        std::vector<PrizeFooterItem*> out;
        for (engine::Object* child : menu->GetObject().Children())
            if (auto* item = child->GetComponent<PrizeFooterItem>())
                out.push_back(item);
        return out;
    }

    static PrizeFooterItem* Entry(qor::Objects::PrizeFooterMenu* menu, const std::string& label)
    {
        // Returns the first match, or null when no entry has the label. Spacers have empty labels,
        // so an empty label would find a spacer.
        for (PrizeFooterItem* item : Entries(menu))
            if (item->contentLabel->Text() == label)
                return item;
        return nullptr;
    }

    static bool Lit(const engine::Handle<engine::Object>& on, const engine::Handle<engine::Object>& off)
    {
        // Both halves of the icon pair have to agree, so a button with its two icons showing at
        // once does not count as lit.
        return on->ActiveSelf() && !off->ActiveSelf();
    }

    Exchange* exchange = nullptr;
    Footer* footer = nullptr;
};

TEST_F(PrizeFooterTest, OneMenuOpensAtATimeAndItsButtonOrCloseButtonClosesIt)
{
    auto* sort = footer->sortList.Get();
    auto* finder = footer->finderList.Get();
    footer->sortBtn->Press();
    EXPECT_EQ(Footer::_currentMenuPopped, sort);
    EXPECT_TRUE(sort->IsShown());
    EXPECT_TRUE(Lit(footer->sortBtnIconOn, footer->sortBtnIconOff));
    footer->sortBtn->Press();
    EXPECT_EQ(Footer::_currentMenuPopped, nullptr);
    EXPECT_FALSE(sort->IsShown());
    EXPECT_FALSE(Lit(footer->sortBtnIconOn, footer->sortBtnIconOff));

    footer->sortBtn->Press();
    // Pressed while the sort menu is still open, so this one press has to close that menu and open
    // the finder.
    footer->finderBtn->Press();
    EXPECT_EQ(Footer::_currentMenuPopped, finder);
    EXPECT_FALSE(sort->IsShown());
    EXPECT_TRUE(finder->IsShown());
    EXPECT_TRUE(finder->canvasGroup->BlocksRaycasts());
    EXPECT_FALSE(sort->canvasGroup->BlocksRaycasts());
    EXPECT_TRUE(Lit(footer->finderBtnIconOn, footer->finderBtnIconOff));
    EXPECT_FALSE(Lit(footer->sortBtnIconOn, footer->sortBtnIconOff));

    finder->closeBtn->Press();
    EXPECT_EQ(Footer::_currentMenuPopped, nullptr);
    EXPECT_EQ(finder->closeBtn->onClick.ListenerCount(), 0);
    // Re-binding the buttons does not stack handlers.
    footer->AddListeners();
    // With the handler bound twice, this press would open the menu and close it again, leaving no
    // current menu.
    footer->sortBtn->Press();
    EXPECT_EQ(Footer::_currentMenuPopped, sort);
}

TEST_F(PrizeFooterTest, MenusAreFilledFromTheFeedAndTheTablesWithTheDefaultsChosen)
{
    std::vector<std::string> categories;
    for (PrizeFooterItem* item : Entries(footer->categoriesList.Get()))
        categories.push_back(item->contentLabel->Text());
    EXPECT_EQ(categories, (std::vector<std::string>{"All", "Tech", "Weekly"}));
    EXPECT_EQ(Entries(footer->sortList.Get()).size(), 7u);
    // 11 toggles and 7 spacers; the spacers are silent.
    const auto finder = Entries(footer->finderList.Get());
    EXPECT_EQ(finder.size(), 18u);
    int spacers = 0;
    for (PrizeFooterItem* item : finder)
        if (item->contentLabel->Text().empty())
        {
            ++spacers;
            EXPECT_FALSE(item->accessibleButton->Enabled());
        }
    EXPECT_EQ(spacers, 7);
    EXPECT_EQ(Footer::CurrentCategoryItem, Entry(footer->categoriesList.Get(), "All"));
    EXPECT_EQ(Footer::CurrentSortItem, Entry(footer->sortList.Get(), "Default"));
    EXPECT_EQ(Footer::CurrentCategoryItem->contentLabel->GetColor(), kBlue);
    // "filters" names none of the menus, so nothing is made and null comes back. The count that
    // follows shows that the entry did not land in the finder instead.
    EXPECT_EQ(footer->AddItem("filters", "x", false, false), nullptr);
    EXPECT_EQ(Entries(footer->finderList.Get()).size(), 18u);
}

TEST_F(PrizeFooterTest, ChoicesAreRememberedAndTheResetBringsTheDefaultsBack)
{
    // A category: the menu closes, the entry turns blue, the list is groomed for it.
    footer->categoriesBtn->Press();
    PrizeFooterItem* tech = Entry(footer->categoriesList.Get(), "Tech");
    PrizeFooterItem* all = Entry(footer->categoriesList.Get(), "All");
    tech->contentButton->Press();
    // The choice is kept as the category's number: 7 for "Tech", and 1 for "All" after the reset
    // further down.
    EXPECT_EQ(Exchange::CurrentCategory, 7);
    EXPECT_EQ(Footer::_currentMenuPopped, nullptr);
    EXPECT_EQ(tech->contentLabel->GetColor(), kBlue);
    EXPECT_EQ(all->contentLabel->GetColor(), kGrey);
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (std::vector<std::int64_t>{102}));
    // The icon stays lit although the menu has closed, because a category other than the default
    // is in force.
    EXPECT_TRUE(Lit(footer->categoriesBtnIconOn, footer->categoriesBtnIconOff));

    // A sort order.
    footer->sortBtn->Press();
    PrizeFooterItem* tokens = Entry(footer->sortList.Get(), "Token High to Low");
    tokens->contentButton->Press();
    EXPECT_EQ(Exchange::CurrentSortValue, Footer::SortValues::TokenHighToLow);
    EXPECT_EQ(Footer::_currentMenuPopped, nullptr);

    // A finder entry: a tap on its label flips its toggle; a second tap takes the range away again.
    PrizeFooterItem* fiveHundred = Entry(footer->finderList.Get(), "$500 or More");
    fiveHundred->contentButton->Press();
    EXPECT_TRUE(fiveHundred->contentToggle->IsOn());
    // The -1 stands for a missing upper limit, so {500, -1} means 500 and up.
    EXPECT_EQ(Exchange::CurrentPrizeFinderPrizeValues, (std::vector<Footer::Range>{{500, -1}}));
    EXPECT_EQ(Footer::CurrentPrizeFinderItems, std::vector<PrizeFooterItem*>{fiveHundred});
    fiveHundred->contentButton->Press();
    EXPECT_TRUE(Exchange::CurrentPrizeFinderPrizeValues.empty());
    EXPECT_EQ(fiveHundred->contentLabel->GetColor(), kGrey);
    // The toggle is switched directly this time, so the reset has a price range and a date to
    // clear, on top of the category and the sort order.
    fiveHundred->contentToggle->SetIsOn(true);
    PrizeFooterItem* today = Entry(footer->finderList.Get(), "Today");
    today->contentToggle->SetIsOn(true);
    EXPECT_EQ(Exchange::CurrentPrizeFinderDateValues.size(), 1u);

    exchange->ResetPrizeFooterData(false);
    EXPECT_EQ(Exchange::CurrentCategory, 1);
    EXPECT_EQ(Footer::CurrentCategoryItem, all);
    EXPECT_EQ(all->contentLabel->GetColor(), kBlue);
    EXPECT_EQ(tech->contentLabel->GetColor(), kGrey);
    EXPECT_EQ(Footer::CurrentSortItem, Entry(footer->sortList.Get(), "Default"));
    EXPECT_EQ(tokens->contentLabel->GetColor(), kGrey);
    EXPECT_FALSE(fiveHundred->contentToggle->IsOn());
    EXPECT_FALSE(today->contentToggle->IsOn());
    EXPECT_TRUE(Footer::CurrentPrizeFinderItems.empty());
    EXPECT_TRUE(Exchange::CurrentPrizeFinderPrizeValues.empty());
    // Giveaway 104, which the "Tech" category had left out, is back, so the reset has groomed the
    // list again and not merely cleared the choices.
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (std::vector<std::int64_t>{102, 104}));
}

TEST(PrizeFooterDates, TheEndingDateBoundsFollowTheWeekAndTheMonth)
{
    struct Case
    {
        const char* name;
        engine::DateTime now;
        engine::DateTime week;
        engine::DateTime month;
    };
    const auto at = [](int y, int m, int d) { return engine::DateTime(y, m, d, 23, 59, 59); };
    // The week ends with Saturday. Saturday 4 May is its own bound, while Sunday 5 May already
    // belongs to the week ending on the 11th. From 29 February the week's bound, 2 March, lies
    // beyond the month's.
    const Case cases[] = {
        {"Wednesday", engine::DateTime(2024, 5, 1, 9, 0, 0), at(2024, 5, 4), at(2024, 5, 31)},
        {"Saturday", engine::DateTime(2024, 5, 4, 9, 0, 0), at(2024, 5, 4), at(2024, 5, 31)},
        {"Sunday", engine::DateTime(2024, 5, 5, 0, 0, 0), at(2024, 5, 11), at(2024, 5, 31)},
        {"month end", engine::DateTime(2024, 2, 29, 12, 0, 0), at(2024, 3, 2), at(2024, 2, 29)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The table is static and filled anew for each case, so the size check also shows that a
        // fill replaces the old bounds and does not append to them.
        qor::Objects::PrizeFooter::FillDateValues(c.now);
        const auto& dates = qor::Objects::PrizeFooter::PrizeFinderDateValues;
        ASSERT_EQ(dates.size(), 3u);
        EXPECT_EQ(dates[0].second, at(c.now.Year(), c.now.Month(), c.now.Day()));
        EXPECT_EQ(dates[1].second, c.week);
        EXPECT_EQ(dates[2].second, c.month);
    }
    // This test uses no fixture whose tear-down would reset the footer, so it clears the static
    // table itself before other tests run.
    qor::Objects::PrizeFooter::ResetStatics();
}

} // namespace
