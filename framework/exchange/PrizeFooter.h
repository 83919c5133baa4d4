#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/time/DateTime.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
class Object;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
} // namespace engine::ui

namespace qor
{
class PrizeFooterItem;
}

namespace qor::Objects
{

class PrizeFooterMenu;

// The token exchange's footer: three buttons, each opening a slide-up menu (categories, the prize
// finder and the sort order), at most one menu open at a time, and the tables the exchange fills
// the menus from. The choices themselves live in the exchange; the footer keeps which entries are
// highlighted.
class PrizeFooter final : public engine::Component
{
public:
    // A value range (lower, upper), both inclusive; -1 as the upper bound means none.
    using Range = std::array<int, 2>;

    enum class SortValues
    {
        Default = 0,
        PrizeHighToLow = 1,
        PrizeLowToHigh = 2,
        TokenHighToLow = 3,
        TokenLowToHigh = 4,
        NearestDate = 5,
        FurthestDate = 6
    };
    enum class PrizeFinderPrizeValue
    {
        TwentyFiveTo99 = 0,
        OneHunderedTo249 = 1,
        TwoFiftyTo499 = 2,
        FiveHunderedOrMore = 3
    };
    enum class PrizeFinderTokenValue
    {
        TwoHunderedOrLess = 0,
        TwoHunderedOneTo500 = 1,
        FiveHunderedOneTo1000 = 2,
        OneThousandOneOrMore = 3
    };
    enum class PrizeFinderDateValue
    {
        Today = 0,
        ThisWeek = 1,
        ThisMonth = 2
    };

    template <class Key, class Value, std::size_t N> using Table = std::array<std::pair<Key, Value>, N>;

    static constexpr Table<SortValues, const char*, 7> SortLabels = {{
        {SortValues::Default, "Default"},
        {SortValues::PrizeHighToLow, "Prize High to Low"},
        {SortValues::PrizeLowToHigh, "Prize Low to High"},
        {SortValues::TokenHighToLow, "Token High to Low"},
        {SortValues::TokenLowToHigh, "Token Low to High"},
        {SortValues::NearestDate, "Nearest Date"},
        {SortValues::FurthestDate, "Furthest Date"},
    }};
    static constexpr Table<PrizeFinderPrizeValue, const char*, 4> PfPrizeLabels = {{
        {PrizeFinderPrizeValue::TwentyFiveTo99, "$25 - $99"},
        {PrizeFinderPrizeValue::OneHunderedTo249, "$100 - $249"},
        {PrizeFinderPrizeValue::TwoFiftyTo499, "$250 - $499"},
        {PrizeFinderPrizeValue::FiveHunderedOrMore, "$500 or More"},
    }};
    static constexpr Table<PrizeFinderPrizeValue, Range, 4> PrizeFinderPrizeValues = {{
        {PrizeFinderPrizeValue::TwentyFiveTo99, {25, 99}},
        {PrizeFinderPrizeValue::OneHunderedTo249, {100, 249}},
        {PrizeFinderPrizeValue::TwoFiftyTo499, {250, 499}},
        {PrizeFinderPrizeValue::FiveHunderedOrMore, {500, -1}},
    }};
    static constexpr Table<PrizeFinderTokenValue, const char*, 4> PfTokenLabels = {{
        {PrizeFinderTokenValue::TwoHunderedOrLess, "200 or Less"},
        {PrizeFinderTokenValue::TwoHunderedOneTo500, "201 - 500"},
        {PrizeFinderTokenValue::FiveHunderedOneTo1000, "501 - 1000"},
        {PrizeFinderTokenValue::OneThousandOneOrMore, "1001 or More"},
    }};
    static constexpr Table<PrizeFinderTokenValue, Range, 4> PrizeFinderTokenValues = {{
        {PrizeFinderTokenValue::TwoHunderedOrLess, {0, 200}},
        {PrizeFinderTokenValue::TwoHunderedOneTo500, {201, 500}},
        {PrizeFinderTokenValue::FiveHunderedOneTo1000, {501, 1000}},
        {PrizeFinderTokenValue::OneThousandOneOrMore, {1001, -1}},
    }};
    static constexpr Table<PrizeFinderDateValue, const char*, 3> PfDateLabels = {{
        {PrizeFinderDateValue::Today, "Today"},
        {PrizeFinderDateValue::ThisWeek, "This Week"},
        {PrizeFinderDateValue::ThisMonth, "This Month"},
    }};
    // The latest ending times (local), refilled from the clock when the footer starts.
    static inline std::vector<std::pair<PrizeFinderDateValue, engine::DateTime>> PrizeFinderDateValues;
    // Today at 23:59:59, the coming Saturday (today on a Saturday) and the month's last day, each at
    // 23:59:59, from the local time `now`.
    static void FillDateValues(const engine::DateTime& now);

    // --- layout references ------------------------------------------------------------------------
    engine::Template<PrizeFooterItem> prizeFooterItem;
    engine::Template<engine::text::Label> prizeFooterHeader;
    engine::Handle<PrizeFooterMenu> categoriesList;
    engine::Handle<PrizeFooterMenu> finderList;
    engine::Handle<PrizeFooterMenu> sortList;
    engine::Handle<engine::ui::Button> categoriesBtn;
    engine::Handle<engine::ui::Button> finderBtn;
    engine::Handle<engine::ui::Button> sortBtn;
    engine::Handle<engine::Object> categoriesBtnIconOff;
    engine::Handle<engine::Object> categoriesBtnIconOn;
    engine::Handle<engine::Object> finderBtnIconOff;
    engine::Handle<engine::Object> finderBtnIconOn;
    engine::Handle<engine::Object> sortBtnIconOff;
    engine::Handle<engine::Object> sortBtnIconOn;

    // --- state ------------------------------------------------------------------------------------
    static inline PrizeFooter* Instance = nullptr;
    static inline PrizeFooterMenu* _currentMenuPopped = nullptr;
    static inline PrizeFooterItem* DefaultCategoryItem = nullptr;
    static inline PrizeFooterItem* CurrentCategoryItem = nullptr;
    static inline PrizeFooterItem* DefaultSortItem = nullptr;
    static inline PrizeFooterItem* CurrentSortItem = nullptr;
    static inline std::vector<PrizeFooterItem*> CurrentPrizeFinderItems;

    // --- operations -------------------------------------------------------------------------------
    // Binds the three footer buttons to their menus (replacing earlier bindings), icons off.
    void AddListeners();
    // Opens `menu`, or closes it when it is the open one (another open menu closes first).
    void MenuClick(PrizeFooterMenu* menu);
    // Closes the open menu, if any.
    void MenuClick();
    void CloseCategoriesMenu() { MenuClick(categoriesList.Get()); }
    void CloseSortMenu() { MenuClick(sortList.Get()); }
    // A new entry in the menu named "categories", "finder" or "sort"; null for any other name.
    PrizeFooterItem* AddItem(const std::string& menuName, const std::string& contentName, bool useToggle,
                             bool defaultToggle);
    // A header line in the finder menu.
    engine::text::Label* AddHeader(const std::string& contentName);
    static void SetCurrentCategoryItem(PrizeFooterItem* item);
    static void SetCurrentSortItem(PrizeFooterItem* item);
    // Chooses the finder entry, or unchooses it when it is chosen.
    static void UpdateCurrentPrizeFinderItems(PrizeFooterItem* item);
    // Every menu back to its default choice.
    void ResetPrizeFooterMenuItems();
    void UpdateFooterIcons();

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Highlights `item` as the current entry of `current` (the first becomes `defaultItem` too).
    static void SetCurrent(PrizeFooterItem*& current, PrizeFooterItem*& defaultItem, PrizeFooterItem* item);
    void ShowIcon(const engine::Handle<engine::Object>& on, const engine::Handle<engine::Object>& off, bool lit);
};

} // namespace qor::Objects
