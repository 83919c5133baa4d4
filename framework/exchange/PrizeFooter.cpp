/*
 * Runs the exchange's footer: it fills the menus with entries cloned from a template, keeps at
 * most one menu open and recolours entries as choices change. A button press goes through
 * MenuClick, which switches the menus, passes the blocker state to the exchange and then refreshes
 * the icons. The open menu and the highlighted entries are static and are forgotten together when
 * the live footer is destroyed. Highlights and filters are separate: the icons read
 * RedemptionCenter's current values, so those must change before UpdateFooterIcons runs.
 */
#include "framework/exchange/PrizeFooter.h"

#include "framework/exchange/PrizeFooterItem.h"
#include "framework/exchange/PrizeFooterMenu.h"
#include "framework/exchange/RedemptionCenter.h"

#include "engine/access/AccessibleButton.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace qor::Objects
{
namespace
{

const engine::Color kChosen{0.1f, 0.57f, 0.92f, 1.0f};
const engine::Color kNotChosen{0.73f, 0.73f, 0.73f, 1.0f};

// A null entry or one without a label is ignored, so callers can pass an unset default or current
// entry.
void Colour(PrizeFooterItem* item, bool chosen)
{
    if (item && item->contentLabel)
        item->contentLabel->SetColor(chosen ? kChosen : kNotChosen);
}

} // namespace

// Only forgets the pointers; the menus and entries they point to are not destroyed here.
void PrizeFooter::ResetStatics()
{
    Instance = nullptr;
    _currentMenuPopped = nullptr;
    DefaultCategoryItem = nullptr;
    CurrentCategoryItem = nullptr;
    DefaultSortItem = nullptr;
    CurrentSortItem = nullptr;
    CurrentPrizeFinderItems.clear();
    PrizeFinderDateValues.clear();
}
VOR_REGISTER_STATICS("qor::Objects::PrizeFooter", engine::StaticState::Layer::Framework, &PrizeFooter::ResetStatics)

void PrizeFooter::FillDateValues(const engine::DateTime& now)
{
    const engine::DateTime endOfToday = now.Date() + engine::TimeSpan(0, 23, 59, 59);
    const int weekday = static_cast<int>(now.DayOfWeek()); // Sunday 0
    // On 10 April this is 30 - 10 = 20, which gives 30 April at 23:59:59; on the last day it is 0.
    const int daysLeftInMonth = engine::DateTime::DaysInMonth(now.Year(), now.Month()) - now.Day();
    PrizeFinderDateValues.clear();
    PrizeFinderDateValues.emplace_back(PrizeFinderDateValue::Today, endOfToday);
    // With Sunday as 0, a Wednesday (3) adds 3 days to reach Saturday, and a Saturday (6) adds
    // none.
    PrizeFinderDateValues.emplace_back(PrizeFinderDateValue::ThisWeek, endOfToday.AddDays(6 - weekday));
    PrizeFinderDateValues.emplace_back(PrizeFinderDateValue::ThisMonth, endOfToday.AddDays(daysLeftInMonth));
}

void PrizeFooter::Awake()
{
    if (Instance && Instance != this)
    {
        // Instance still names the first footer here, so OnDestroy of this duplicate leaves the
        // shared state alone.
        GetObject().Destroy();
        return;
    }
    Instance = this;
}

void PrizeFooter::Start()
{
    FillDateValues(engine::DateTime::Now());
}

void PrizeFooter::OnDestroy()
{
    if (Instance != this)
        return;
    ResetStatics();
}

void PrizeFooter::AddListeners()
{
    const engine::Handle<PrizeFooter> self(this);
    const auto bind = [&self](const engine::Handle<engine::ui::Button>& button, engine::Handle<PrizeFooterMenu> menu) {
        if (!button)
            return;
        // Without this, a second AddListeners call would bind twice, and one press would open the
        // menu and close it again.
        button->onClick.RemoveAllListeners();
        // The handles are captured by value and tested at the press, because the listener outlives
        // this call.
        button->onClick.AddListener([self, menu] {
            if (self && menu)
                self->MenuClick(menu.Get());
        });
    };
    bind(categoriesBtn, categoriesList);
    bind(finderBtn, finderList);
    bind(sortBtn, sortList);
    ShowIcon(categoriesBtnIconOn, categoriesBtnIconOff, false);
    ShowIcon(finderBtnIconOn, finderBtnIconOff, false);
    ShowIcon(sortBtnIconOn, sortBtnIconOff, false);
}

void PrizeFooter::MenuClick(PrizeFooterMenu* menu)
{
    // Stays false when the open menu closes. Going from sort to categories hides sort, shows
    // categories and passes true.
    bool blocker = false;
    if (menu && menu == _currentMenuPopped)
    {
        _currentMenuPopped = nullptr;
        menu->HideFooterMenu();
    }
    else if (menu)
    {
        if (_currentMenuPopped)
            _currentMenuPopped->HideFooterMenu();
        _currentMenuPopped = menu;
        menu->ShowFooterMenu();
        blocker = true;
    }
    else
        return;
    if (RedemptionCenter::IsInitialized && RedemptionCenter::Instance)
        RedemptionCenter::Instance->ToggleListBlocker(blocker);
    // Must follow the change to _currentMenuPopped, which decides which icon counts as open.
    UpdateFooterIcons();
}

void PrizeFooter::MenuClick()
{
    // Passing the open menu itself takes the closing branch of the other overload.
    if (_currentMenuPopped)
        MenuClick(_currentMenuPopped);
}

PrizeFooterItem* PrizeFooter::AddItem(const std::string& menuName, const std::string& contentName, bool useToggle,
                                      bool defaultToggle)
{
    PrizeFooterMenu* menu = menuName == "categories" ? categoriesList.Get()
                            : menuName == "finder"   ? finderList.Get()
                            : menuName == "sort"     ? sortList.Get()
                                                     : nullptr;
    if (!menu || !prizeFooterItem)
        return nullptr;
    PrizeFooterItem* item = prizeFooterItem.Instantiate(&menu->GetObject());
    if (!item)
        return nullptr;
    if (item->contentLabel)
        item->contentLabel->SetText(contentName);
    if (item->contentToggle)
    {
        item->contentToggle->GetObject().SetActive(useToggle);
        // Sets the starting state without running the toggle's change listeners while the menu is
        // being filled.
        item->contentToggle->SetIsOnWithoutNotify(defaultToggle);
    }
    if (item->contentLabel && menu->layoutGroup)
    {
        auto& label = item->contentLabel->GetObject().TransformAs<engine::ui::RectTransform>();
        // The label gets what the toggle leaves of the cell: a 600 wide cell with a 60 wide toggle
        // and spacing of 20 leaves 520. Without a toggle it gets all 600. The height is kept.
        float width = menu->layoutGroup->CellSize().x;
        if (useToggle && item->contentToggle)
        {
            width -= item->contentToggle->GetObject().TransformAs<engine::ui::RectTransform>().GetRect().width;
            if (item->layoutGroup)
                width -= item->layoutGroup->Spacing();
        }
        label.SetSizeDelta({width, label.SizeDelta().y});
    }
    // An empty entry only keeps the grid's place.
    if (contentName.empty() && item->accessibleButton)
        item->accessibleButton->SetEnabled(false);
    return item;
}

engine::text::Label* PrizeFooter::AddHeader(const std::string& contentName)
{
    if (!finderList || !prizeFooterHeader)
        return nullptr;
    engine::text::Label* header = prizeFooterHeader.Instantiate(&finderList->GetObject());
    if (header)
        header->SetText(contentName);
    return header;
}

// Both references point at the static pair of one menu. The first entry set after a reset becomes
// the default, so the default choice has to be set first: A then B leaves A as default and B
// current. A null item empties the current choice, and the next entry set then becomes the
// default.
void PrizeFooter::SetCurrent(PrizeFooterItem*& current, PrizeFooterItem*& defaultItem, PrizeFooterItem* item)
{
    if (current)
        Colour(current, false);
    else
        defaultItem = item;
    current = item;
    Colour(item, true);
}

void PrizeFooter::SetCurrentCategoryItem(PrizeFooterItem* item)
{
    SetCurrent(CurrentCategoryItem, DefaultCategoryItem, item);
}

void PrizeFooter::SetCurrentSortItem(PrizeFooterItem* item)
{
    SetCurrent(CurrentSortItem, DefaultSortItem, item);
}

void PrizeFooter::UpdateCurrentPrizeFinderItems(PrizeFooterItem* item)
{
    if (!item)
        return;
    // Several finder entries can be chosen at once, so membership in this list decides between
    // adding and removing. The entry's toggle is not touched here.
    const auto at = std::find(CurrentPrizeFinderItems.begin(), CurrentPrizeFinderItems.end(), item);
    if (at != CurrentPrizeFinderItems.end())
    {
        Colour(item, false);
        CurrentPrizeFinderItems.erase(at);
    }
    else
    {
        Colour(item, true);
        CurrentPrizeFinderItems.push_back(item);
    }
}

void PrizeFooter::ResetPrizeFooterMenuItems()
{
    // The icons do not depend on the highlights reset below, but they go dark only if the
    // exchange's own values are already back to their defaults and no menu is open.
    UpdateFooterIcons();
    if (CurrentCategoryItem)
    {
        // Uncolouring comes first so that an entry which is already the default ends up
        // highlighted.
        Colour(CurrentCategoryItem, false);
        CurrentCategoryItem = DefaultCategoryItem;
        Colour(CurrentCategoryItem, true);
    }
    if (CurrentSortItem)
    {
        Colour(CurrentSortItem, false);
        CurrentSortItem = DefaultSortItem;
        Colour(CurrentSortItem, true);
    }
    for (PrizeFooterItem* item : CurrentPrizeFinderItems)
    {
        // Notifying here would be risky: a listener that calls UpdateCurrentPrizeFinderItems would
        // erase from the list this loop is walking.
        if (item->contentToggle)
            item->contentToggle->SetIsOnWithoutNotify(false);
        Colour(item, false);
    }
    CurrentPrizeFinderItems.clear();
}

void PrizeFooter::UpdateFooterIcons()
{
    // The null test matters when no menu is open: an unset menu would otherwise equal the null
    // _currentMenuPopped and light its icon.
    const auto open = [](const engine::Handle<PrizeFooterMenu>& menu)
    { return menu && menu.Get() == _currentMenuPopped; };
    // Categories 0 and 1 leave the icon dark while the menu is closed; 2 and above light it.
    ShowIcon(categoriesBtnIconOn, categoriesBtnIconOff, open(categoriesList) || RedemptionCenter::CurrentCategory > 1);
    ShowIcon(finderBtnIconOn, finderBtnIconOff,
             open(finderList) || !RedemptionCenter::CurrentPrizeFinderPrizeValues.empty() ||
                 !RedemptionCenter::CurrentPrizeFinderTokenValues.empty() ||
                 !RedemptionCenter::CurrentPrizeFinderDateValues.empty());
    ShowIcon(sortBtnIconOn, sortBtnIconOff,
             open(sortList) || RedemptionCenter::CurrentSortValue != SortValues::Default);
}

// The two images are always set to opposite states, and either may be unset.
void PrizeFooter::ShowIcon(const engine::Handle<engine::Object>& on, const engine::Handle<engine::Object>& off,
                           bool lit)
{
    if (on)
        on->SetActive(lit);
    if (off)
        off->SetActive(!lit);
}

} // namespace qor::Objects
