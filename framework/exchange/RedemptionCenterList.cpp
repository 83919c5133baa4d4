// The exchange's list: grooming the stored feed into the displayed list (the footer menus' choices,
// the special prizes), paging through it and drawing its prize cells.

#include "framework/exchange/RedemptionCenter.h"

#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/QorUserService.h"
#include "framework/core/StringUtils.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/exchange/InsufficientFunds.h"
#include "framework/exchange/PrizeDetail.h"
#include "framework/exchange/PrizeFooterItem.h"
#include "framework/exchange/PrizeListing.h"
#include "framework/navigation/Uninav.h"
#include "framework/ui/AccessibleScrollView.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/time/TimeSpan.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cctype>

namespace qor
{
namespace
{

using Responses::PrizeData;
using SortValues = Objects::PrizeFooter::SortValues;

// --- grooming helpers -------------------------------------------------------------------------------------

std::optional<engine::DateTime> ReadDate(const std::string& text)
{
    // An empty text gives no date, the same result as one that does not parse; callers decide what
    // a missing date means.
    if (text.empty())
        return std::nullopt;
    auto parsed = engine::Culture::Invariant().TryParseDateTime(text);
    // UTC dates are turned into local time because callers compare raw ticks with DateTime::Now(),
    // which is local. Without the conversion a drawing would seem to end early or late by the
    // zone's offset. A date of another kind is used as read.
    if (parsed && parsed->GetKind() == engine::DateTime::Kind::Utc)
        return parsed->ToLocalTime();
    return parsed;
}

// An unknown level ranks as bronze, so a comparison has a number to work with. SetPrizeList drops
// such records before sorting.
int Level(const PrizeData& prize)
{
    return static_cast<int>(RedemptionCenter::UnlockLevelOf(prize).value_or(Qor::UserRewardsLevels::bronze));
}

int Vip(const PrizeData& prize)
{
    return static_cast<int>(RedemptionCenter::UnlockVipOf(prize).value_or(Qor::UserVipLevels::none));
}

// Three-way result for the sort functions: -1 when a comes first, 1 when b does, 0 for a tie. It
// needs nothing but operator<, so it serves numbers and texts alike. Swapping the arguments gives
// descending order.
template <class T> int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The shared tie-break: earlier end first, then the lower unlock level. promotion_end is compared
// as text, not as a parsed date, so this matches the order in time for texts of one fixed format
// that puts the year first.
int EndThenLevel(const PrizeData& a, const PrizeData& b)
{
    if (const int c = Compare(a.promotion_end, b.promotion_end))
        return c;
    return Compare(Level(a), Level(b));
}

// Cash value is the last criterion here, not the first: two prizes with the same end and level
// come out as 500 before 100, but a prize of 100 that ends earlier stands before both. It is the
// default order and also picks the weekly prize.
int SortByCashValue(const PrizeData& a, const PrizeData& b)
{
    if (const int c = EndThenLevel(a, b))
        return c;
    return Compare(b.cash_value, a.cash_value);
}

int SortByPrizeHighToLow(const PrizeData& a, const PrizeData& b)
{
    if (const int c = Compare(b.cash_value, a.cash_value))
        return c;
    return EndThenLevel(a, b);
}

int SortByPrizeLowToHigh(const PrizeData& a, const PrizeData& b)
{
    if (const int c = Compare(a.cash_value, b.cash_value))
        return c;
    return EndThenLevel(a, b);
}

int SortByTokenHighToLow(const PrizeData& a, const PrizeData& b)
{
    if (const int c = Compare(b.tokens_per_entry, a.tokens_per_entry))
        return c;
    return EndThenLevel(a, b);
}

int SortByTokenLowToHigh(const PrizeData& a, const PrizeData& b)
{
    if (const int c = Compare(a.tokens_per_entry, b.tokens_per_entry))
        return c;
    return EndThenLevel(a, b);
}

int SortByNearestDate(const PrizeData& a, const PrizeData& b)
{
    return EndThenLevel(a, b);
}

// Not the plain reverse of SortByNearestDate: the end runs from late to early, but among equal
// ends the lower level still comes first.
int SortByFurthestDate(const PrizeData& a, const PrizeData& b)
{
    if (const int c = Compare(b.promotion_end, a.promotion_end))
        return c;
    return Compare(Level(a), Level(b));
}

// Puts the hardest requirement first: higher VIP status, then higher rewards level. Used for the
// promotional list, not for a footer choice.
int SortByUnlockLevel(const PrizeData& a, const PrizeData& b)
{
    if (const int c = Compare(Vip(b), Vip(a)))
        return c;
    return Compare(Level(b), Level(a));
}

using Comparison = int (*)(const PrizeData&, const PrizeData&);

// Values without a case of their own, Default among them, fall back to the cash value order.
Comparison ComparisonFor(SortValues value)
{
    switch (value)
    {
    case SortValues::PrizeHighToLow:
        return &SortByPrizeHighToLow;
    case SortValues::PrizeLowToHigh:
        return &SortByPrizeLowToHigh;
    case SortValues::TokenHighToLow:
        return &SortByTokenHighToLow;
    case SortValues::TokenLowToHigh:
        return &SortByTokenLowToHigh;
    case SortValues::NearestDate:
        return &SortByNearestDate;
    case SortValues::FurthestDate:
        return &SortByFurthestDate;
    default:
        return &SortByCashValue;
    }
}

// Passing `< 0` gives std::sort the strict ordering it requires; `<= 0` would call equal records
// smaller than each other, which is undefined behaviour. Ties may come out in any order.
void SortWith(std::vector<PrizeData>& list, Comparison comparison)
{
    std::sort(list.begin(), list.end(),
              [comparison](const PrizeData& a, const PrizeData& b) { return comparison(a, b) < 0; });
}

// The verdict of the last chosen range decides (none chosen: passes).
bool InRanges(std::int64_t value, const std::vector<Objects::PrizeFooter::Range>& ranges)
{
    // With both bounds at 0 or above the range includes both ends: {25, 99} passes 25 and 99 but
    // not 100. With a negative bound just the lower one is tested, so {500, -1} passes 500 and
    // 720.
    bool pass = true;
    for (const auto& [lower, upper] : ranges)
        pass = lower >= 0 && upper >= 0 ? lower <= value && value <= upper : value >= lower;
    return pass;
}

bool FindByPrizeValue(const PrizeData& prize)
{
    return InRanges(prize.cash_value, RedemptionCenter::CurrentPrizeFinderPrizeValues);
}

bool FindByTokenValue(const PrizeData& prize)
{
    return InRanges(prize.tokens_per_entry, RedemptionCenter::CurrentPrizeFinderTokenValues);
}

// Ends no later than the chosen bound; the last chosen bound decides.
bool FindByDate(const PrizeData& prize)
{
    const std::vector<engine::DateTime>& bounds = RedemptionCenter::CurrentPrizeFinderDateValues;
    if (bounds.empty())
        return true;
    // Once a bound is chosen, a prize whose end date is missing or unreadable fails; with no bound
    // chosen it has already passed above.
    const std::optional<engine::DateTime> end = ReadDate(prize.promotion_end);
    bool pass = true;
    for (const engine::DateTime& bound : bounds)
        pass = end && end->Ticks() <= bound.Ticks();
    return pass;
}

// A prize without a category list belongs to no category.
bool Lists(const PrizeData& prize, int categoryId)
{
    return prize.category_id && std::find(prize.category_id->begin(), prize.category_id->end(), categoryId) !=
                                    prize.category_id->end();
}

// --- cell helpers -----------------------------------------------------------------------------------------

// The template and the resource type of each display style.
struct CellLook
{
    // Compared with PrizeData::module_style, so the text must match the feed's exactly, case
    // included.
    const char* moduleStyle;
    // A pointer to member, because the templates belong to a RedemptionCenter instance and the
    // table is a compile-time constant; ShowPrizesFor applies it to the live screen.
    engine::Template<Objects::PrizeListing> RedemptionCenter::*resource;
    // Chooses the branch in FillPrize, which compares it with the same texts.
    const char* resourceType;
};

constexpr CellLook CellLooks[] = {
    {"default", &RedemptionCenter::standardPrize, "StandardPrize"},
    {"featured", &RedemptionCenter::featuredPrize, "FeaturedPrize"},
    {"promotion", &RedemptionCenter::promotionPrize, "PromotionPrize"},
};

// Returns a pointer into the constant table, or null for a style without a row; ShowPrizesFor
// passes over such a prize.
const CellLook* LookOf(const std::string& moduleStyle)
{
    for (const CellLook& look : CellLooks)
        if (moduleStyle == look.moduleStyle)
            return &look;
    return nullptr;
}

// A text that does not parse gives white, so a cell still gets a colour.
engine::Color HexColor(const char* hex)
{
    return engine::Color::FromHtml(hex).value_or(engine::Color::White());
}

void SetLabel(const engine::Handle<engine::text::Label>& label, std::string text)
{
    if (label)
        label->SetText(std::move(text));
}

// Zero counts as singular here: 0 and 1 give "HR", 2 gives "HRS".
const char* Plural(int count)
{
    return count >= 2 ? "S" : "";
}

// Pads with a leading zero: 7 becomes "07", while 12 stays "12".
std::string TwoDigits(int value)
{
    return engine::Culture::Current().FormatInteger(value, "D2");
}

// A standard cell's ending: the label and what the reader says; nothing from five days on.
struct Ending
{
    bool shown = false;
    std::string label;
    std::string spoken;
};

// Picks the two largest useful units. With 2 days 5 hours left the label reads 02 DAYS 05 HRS and
// the spoken text "ENDS IN: 2 DAYS 5 HOURS"; with 1 hour 30 minutes they read 01 HR 30 MINS and "1
// HOUR 30 MINUTES". At 5 days or more the empty Ending has `shown` false.
Ending EndingOf(engine::TimeSpan left)
{
    const int days = left.Days();
    const int hours = left.Hours();
    const int minutes = left.Minutes();
    const auto text = [](int big, const char* bigShort, int small, const char* smallShort,
                         const char* bigWord, const char* smallWord)
    {
        // The label carries colour and size tags for the text renderer; the spoken text is built
        // separately, without tags, padding or abbreviations.
        Ending ending;
        ending.shown = true;
        ending.label = std::string("ENDS IN: <color=#d01003><size=+15>") + TwoDigits(big) + "</size> " +
                       bigShort + Plural(big) + " <size=+15>" + TwoDigits(small) + "</size> " + smallShort +
                       Plural(small) + "</color>";
        ending.spoken = "ENDS IN: " + std::to_string(big) + " " + bigWord + (big >= 2 ? "S " : " ") +
                        std::to_string(small) + " " + smallWord + Plural(small);
        return ending;
    };
    if (days < 1)
        return text(hours, "HR", minutes, "MIN", "HOUR", "MINUTE");
    if (days < 5)
        return text(days, "DAY", hours, "HR", "DAY", "HOUR");
    return {};
}

// The reservation ribbon of a standard cell (v: the VIP requirement, 0 for none) and the cell's
// spoken text, which names the reservation instead of the ending.
void ShowVipBanner(Objects::PrizeListing& cell, int v, const std::string& title,
                   const std::string& spokenEnding)
{
    // Every path ends in this call, so the reader's text is set with or without a ribbon.
    const auto speak = [&cell](const std::string& text)
    {
        if (cell.accessibleMainContentLabel)
            cell.accessibleMainContentLabel->SetText(text);
    };
    // The colour table holds one entry for each VIP value from 1 up, so its size is the highest
    // value that can be drawn. Anything outside that range is treated as no reservation.
    if (v <= 0 || v > static_cast<int>(RedemptionCenter::UserRewardsVipHexColors.size()))
    {
        if (cell.vipBanner)
            cell.vipBanner->SetActive(false);
        speak(title + " " + spokenEnding);
        return;
    }
    if (cell.vipBanner)
        cell.vipBanner->SetActive(true);
    // VIP value 1 uses entry 0, as "none" has no colour.
    if (cell.vipBannerBackground)
        cell.vipBannerBackground->SetColor(
            HexColor(RedemptionCenter::UserRewardsVipHexColors[static_cast<std::size_t>(v - 1)]));
    // Both icons go off first, so that at most one is on afterwards, whatever the template had.
    if (cell.vipBannerVipIcon)
        cell.vipBannerVipIcon->SetActive(false);
    if (cell.vipBannerVipEliteIcon)
        cell.vipBannerVipEliteIcon->SetActive(false);
    if (v == static_cast<int>(Qor::UserVipLevels::elite))
    {
        if (cell.vipBannerVipEliteIcon)
            cell.vipBannerVipEliteIcon->SetActive(true);
        SetLabel(cell.vipBannerLabel, "RESERVED FOR VIP ELITE");
    }
    else if (v == static_cast<int>(Qor::UserVipLevels::vip))
    {
        if (cell.vipBannerVipIcon)
            cell.vipBannerVipIcon->SetActive(true);
        SetLabel(cell.vipBannerLabel, "RESERVED FOR VIP");
    }
    // Read back from the label after the branches above have set it, so the spoken words match the
    // ribbon. Without a label the title is spoken alone.
    speak(title + " " + (cell.vipBannerLabel ? cell.vipBannerLabel->Text() : std::string{}));
}

} // namespace

// --- grooming ----------------------------------------------------------------------------------------------

std::optional<Qor::UserRewardsLevels> RedemptionCenter::UnlockLevelOf(const PrizeData& prize)
{
    // The second argument makes the parse ignore case. An unknown name gives no value, which
    // callers must check or replace before use.
    return engine::EnumParse<Qor::UserRewardsLevels>(prize.unlock_level, true);
}

std::optional<Qor::UserVipLevels> RedemptionCenter::UnlockVipOf(const PrizeData& prize)
{
    // No text means that no VIP status is asked for, which differs from an unknown text: the first
    // gives "none", the second no value, and SetPrizeList then leaves the prize out.
    if (prize.unlock_vip_status.empty())
        return Qor::UserVipLevels::none;
    // Read in any case: "superStar" lower-cased would match no level.
    return engine::EnumParse<Qor::UserVipLevels>(prize.unlock_vip_status, true);
}

std::string RedemptionCenter::LockedLevelText(Qor::UserRewardsLevels level)
{
    // Builds the words from the enum's own name: bronze gives "Available at", a line break, then
    // "BRONZE LEVEL". Underscores become spaces, so a name of two words reads naturally.
    std::string words = engine::ToUpperAscii(engine::EnumName(level));
    std::replace(words.begin(), words.end(), '_', ' ');
    return "Available at\n" + words + " LEVEL";
}

// Rebuilds the displayed list from the stored feed and the current footer choices. It filters and
// sorts the records into weekly, featured, promotion and default ones, joins them in display
// order, then picks the special prizes. It draws nothing: callers start a redraw afterwards with
// StartShowPrizes.
void RedemptionCenter::SetPrizeList()
{
    // Back to the first page, because the new list may be too short for the page shown before.
    _currentPage = 1;
    PromotionalPrizes.clear();
    _groomedPrizes.clear();
    if (!_rawPrizeData)
        return;
    std::vector<PrizeData> defaults, featured, promotion, weekly;
    const engine::DateTime now = engine::DateTime::Now();
    // Indexes into the stored feed of the featured giveaways, in the order they were listed.
    std::vector<std::size_t> featuredAt;
    for (std::size_t i = 0; i < _rawPrizeData->size(); ++i)
    {
        const PrizeData& prize = (*_rawPrizeData)[i];
        if (prize.status != "enabled")
            continue;
        // A giveaway the pass cannot place (no drawing date, an unknown level) is left out.
        const std::optional<engine::DateTime> drawing = ReadDate(prize.drawing_date);
        // A drawing already past is dropped as well. Later steps rely on this check: they
        // dereference the parsed level and VIP status without testing them again.
        if (!drawing || drawing->Ticks() < now.Ticks() || !UnlockLevelOf(prize) ||
            !UnlockVipOf(prize))
            continue;
        // Category 1 stands for the whole list and filters nothing; a higher id keeps the prizes
        // that name it.
        if (CurrentCategory > 1 && !Lists(prize, CurrentCategory))
            continue;
        if (!FindByPrizeValue(prize) || !FindByTokenValue(prize) || !FindByDate(prize))
            continue;
        // Tested before the style, so a prize of the weekly category lands here whichever style it
        // has. Each record goes into one group at most, and one with an unknown style into none.
        if (Lists(prize, _weeklyPrizeId))
            weekly.push_back(prize);
        else if (prize.module_style == "default")
            defaults.push_back(prize);
        else if (prize.module_style == "featured")
        {
            featured.push_back(prize);
            featuredAt.push_back(i);
        }
        else if (prize.module_style == "promotion")
            promotion.push_back(prize);
    }

    // The weekly prize is always chosen by this order, independent of the user's sort choice.
    SortWith(weekly, &SortByCashValue);
    if (!weekly.empty())
    {
        // The first becomes the weekly prize and is kept out of the displayed list, as
        // ShowPrizesFor draws it in its own slot. Any others join the default prizes before these
        // are sorted, so they take their place among them.
        WeeklyPrize = std::make_shared<PrizeData>(weekly.front());
        defaults.insert(defaults.end(), weekly.begin() + 1, weekly.end());
    }

    const Comparison comparison = ComparisonFor(CurrentSortValue);
    SortWith(defaults, comparison);
    SortWith(featured, comparison);
    SortWith(promotion, comparison);

    // Only the first featured giveaway keeps its look: the others count as default ones from now on.
    _groomedPrizes = featured;
    for (std::size_t i = 1; i < featured.size(); ++i)
    {
        // The change is made in the displayed copy and in the stored feed. With three featured
        // prizes the second and third become default cells right behind the first, and the next
        // grooming sorts them among the default ones.
        _groomedPrizes[i].module_style = "default";
        for (std::size_t at : featuredAt)
            if ((*_rawPrizeData)[at].giveaway_number == featured[i].giveaway_number)
                (*_rawPrizeData)[at].module_style = "default";
    }
    for (const PrizeData& prize : defaults)
    {
        // The promotion goes in as the fourth entry, just before the next default prize. With one
        // featured prize the order is featured, default, default, promotion, default. The size
        // passes 3 once, so it is inserted at most once.
        if (_groomedPrizes.size() == 3 && !promotion.empty())
            _groomedPrizes.push_back(promotion.front());
        _groomedPrizes.push_back(prize);
    }

    // The detail's not-enough-tokens panel closes at once: the panel below the screen, the dimmer out.
    if (Objects::InsufficientFunds* panel = insufficientFunds.Get())
        if (engine::ui::RectTransform* rect = panel->rectTransform.Get())
        {
            // A slide still running would move the panel again after the position is set here.
            engine::Tweens::Kill(rect);
            // Moves the panel down by its own height plus the rest offset, so a panel of height
            // 400 stands 400 and the offset below its anchor. The horizontal position is kept.
            rect->SetAnchoredPosition(
                {rect->AnchoredPosition().x, -rect->Height() - Objects::PrizeDetail::PanelRestOffset});
        }
    if (prizeDetailBlockerBtnCanvas)
    {
        prizeDetailBlockerBtnCanvas->SetAlpha(0);
        // With the alpha at 0 the dimmer is invisible but would still swallow taps, so its
        // raycasts go off too.
        prizeDetailBlockerBtnCanvas->SetBlocksRaycasts(false);
    }

    if (!featured.empty())
    {
        // Taken from `featured`, whose first record still has the featured style. The promotional
        // list starts with this prize, then the promotion, then the default prizes the user can
        // enter.
        FeaturedPrize = std::make_shared<PrizeData>(featured.front());
        PromotionalPrizes.push_back(featured.front());
    }
    if (!promotion.empty())
    {
        PromotionalPrizes.push_back(promotion.front());
        PromotionalPrize = std::make_shared<PrizeData>(promotion.front());
    }
    std::vector<PrizeData> unlocked;
    for (const PrizeData& prize : defaults)
        if (QorUserService::CompareUserVipStatus(*UnlockVipOf(prize)) &&
            QorUserService::CompareUserLevels(*UnlockLevelOf(prize)))
            unlocked.push_back(prize);
    // Shuffling before the sort varies the order of prizes with equal requirements, so the
    // promotional list does not follow the order of `defaults`. Doing it after the sort would
    // destroy the order by level.
    Utils::StringUtils::Shuffle(unlocked);
    SortWith(unlocked, &SortByUnlockLevel);
    PromotionalPrizes.insert(PromotionalPrizes.end(), unlocked.begin(), unlocked.end());
}

// Fills the footer's three menus and connects each entry to an Update method of this screen. Each
// of those changes one static choice, grooms the list again and starts a redraw. Without a footer
// instance nothing is built.
void RedemptionCenter::AddItemsToFooter()
{
    Objects::PrizeFooter* footer = Objects::PrizeFooter::Instance;
    if (!footer)
        return;
    using Footer = Objects::PrizeFooter;
    // Listeners hold handles to both the screen and the entry, since either can be gone when a tap
    // arrives.
    const engine::Handle<RedemptionCenter> self(this);
    if (_prizeCategories)
        for (const Responses::Category& category : *_prizeCategories)
        {
            PrizeFooterItem* item = footer->AddItem("categories", category.name, false, false);
            if (!item)
                continue;
            // Copied out of the loop's record, so the listener does not refer to _prizeCategories
            // after the loop.
            const int id = category.id;
            const engine::Handle<PrizeFooterItem> entry(item);
            if (item->contentButton)
                item->contentButton->onClick.AddListener(
                    [self, entry, id]
                    {
                        if (self && entry)
                            self->UpdateCurrentCategory(entry.Get(), id);
                    });
            // Marks category 1 as the current one when nothing is marked yet; an earlier choice
            // stays marked.
            if (!Footer::CurrentCategoryItem && id == 1)
                Footer::SetCurrentCategoryItem(item);
        }
    for (const auto& [value, label] : Footer::SortLabels)
    {
        PrizeFooterItem* item = footer->AddItem("sort", label, false, false);
        if (!item)
            continue;
        const SortValues sortValue = value;
        const engine::Handle<PrizeFooterItem> entry(item);
        if (item->contentButton)
            item->contentButton->onClick.AddListener(
                [self, entry, sortValue]
                {
                    if (self && entry)
                        self->UpdateCurrentSortValue(entry.Get(), sortValue);
                });
        // Same rule as for the categories: Default is marked when no sort entry is current.
        if (!Footer::CurrentSortItem && sortValue == SortValues::Default)
            Footer::SetCurrentSortItem(item);
    }

    // A finder toggle: each change (either way) runs `handler` with the entry and its table value.
    const auto toggle = [&]<class Value>(const char* label,
                                         void (RedemptionCenter::*handler)(PrizeFooterItem*, Value),
                                         Value value)
    {
        // The two flags differ from the other menus: true asks for an entry with a toggle. An
        // entry that comes back without one stays in the menu but gets no listener.
        PrizeFooterItem* item = footer->AddItem("finder", label, true, false);
        if (!item || !item->contentToggle)
            return;
        const engine::Handle<PrizeFooterItem> entry(item);
        // The new state is ignored, because the handlers flip the value's membership themselves:
        // switching on adds it and switching off takes it out. This holds as long as each change
        // raises the event once.
        item->contentToggle->onValueChanged.AddListener(
            [self, entry, handler, value](bool)
            {
                if (self && entry)
                    (self.Get()->*handler)(entry.Get(), value);
            });
    };
    const auto prizeRange = [&](Footer::PrizeFinderPrizeValue value)
    {
        // Labels and ranges are looked up by the enum's number, so both tables must keep the
        // enum's order.
        toggle(Footer::PfPrizeLabels[static_cast<int>(value)].second,
               &RedemptionCenter::UpdatePrizeFinderPrizeValues,
               Footer::PrizeFinderPrizeValues[static_cast<int>(value)].second);
    };
    const auto tokenRange = [&](Footer::PrizeFinderTokenValue value)
    {
        toggle(Footer::PfTokenLabels[static_cast<int>(value)].second,
               &RedemptionCenter::UpdatePrizeFinderTokenValues,
               Footer::PrizeFinderTokenValues[static_cast<int>(value)].second);
    };
    const auto dateBound = [&](Footer::PrizeFinderDateValue value)
    {
        // The bound is found by its key and not by position. The present moment is the fallback
        // for a key the table lacks.
        engine::DateTime bound = engine::DateTime::Now();
        for (const auto& [key, date] : Footer::PrizeFinderDateValues)
            if (key == value)
                bound = date;
        toggle(Footer::PfDateLabels[static_cast<int>(value)].second,
               &RedemptionCenter::UpdatePrizeFinderDateValues, bound);
    };
    // An entry without label or toggle, used to fill a place in the finder menu.
    const auto spacer = [&] { footer->AddItem("finder", "", false, false); };
    using P = Footer::PrizeFinderPrizeValue;
    using T = Footer::PrizeFinderTokenValue;
    using D = Footer::PrizeFinderDateValue;
    // The order of these calls is the layout. Entries alternate between the two headers, prize
    // value first and ending date second. There are four prize ranges but three dates, so spacers
    // follow the last range, and the token ranges below are paired with spacers throughout. Adding
    // or removing one entry shifts all that follow.
    footer->AddHeader("PRIZE VALUE");
    footer->AddHeader("ENDING DATE");
    prizeRange(P::TwentyFiveTo99);
    dateBound(D::Today);
    prizeRange(P::OneHunderedTo249);
    dateBound(D::ThisWeek);
    prizeRange(P::TwoFiftyTo499);
    dateBound(D::ThisMonth);
    prizeRange(P::FiveHunderedOrMore);
    spacer();
    spacer();
    spacer();
    footer->AddHeader("TOKEN VALUE");
    spacer();
    tokenRange(T::TwoHunderedOrLess);
    spacer();
    tokenRange(T::TwoHunderedOneTo500);
    spacer();
    tokenRange(T::FiveHunderedOneTo1000);
    spacer();
    tokenRange(T::OneThousandOneOrMore);
    // Called last, when all the menu entries have been added.
    footer->AddListeners();
}

// The choice must be stored before SetPrizeList, which reads it, and the list groomed before the
// redraw, which reads the result. The other Update methods keep the same order.
void RedemptionCenter::UpdateCurrentCategory(PrizeFooterItem* item, int category)
{
    CurrentCategory = category;
    if (Objects::PrizeFooter::Instance)
        Objects::PrizeFooter::Instance->CloseCategoriesMenu();
    Objects::PrizeFooter::SetCurrentCategoryItem(item);
    SetPrizeList();
    StartShowPrizes(true);
}

void RedemptionCenter::UpdateCurrentSortValue(PrizeFooterItem* item,
                                              Objects::PrizeFooter::SortValues sortValue)
{
    CurrentSortValue = sortValue;
    if (Objects::PrizeFooter::Instance)
        Objects::PrizeFooter::Instance->CloseSortMenu();
    Objects::PrizeFooter::SetCurrentSortItem(item);
    SetPrizeList();
    // True allows the weekly prize to be shown above the list; the finder handlers pass false, so
    // a finder change redraws without it.
    StartShowPrizes(true);
}

namespace
{
// Takes `value` out of `chosen` when it is there, else adds it.
template <class Value> void Flip(std::vector<Value>& chosen, const Value& value)
{
    // Flipping A in [A, B] gives [B], and flipping it again gives [B, A]. A value chosen again
    // therefore moves to the end, which matters because InRanges and FindByDate let the last one
    // decide.
    const auto at = std::find(chosen.begin(), chosen.end(), value);
    if (at != chosen.end())
        chosen.erase(at);
    else
        chosen.push_back(value);
}
} // namespace

void RedemptionCenter::UpdatePrizeFinderPrizeValues(PrizeFooterItem* item,
                                                    Objects::PrizeFooter::Range finderValue)
{
    // The finder menu stays open here, unlike the category and sort menus, so several values can
    // be chosen in a row.
    Flip(CurrentPrizeFinderPrizeValues, finderValue);
    Objects::PrizeFooter::UpdateCurrentPrizeFinderItems(item);
    SetPrizeList();
    StartShowPrizes(false);
}

void RedemptionCenter::UpdatePrizeFinderTokenValues(PrizeFooterItem* item,
                                                    Objects::PrizeFooter::Range finderValue)
{
    Flip(CurrentPrizeFinderTokenValues, finderValue);
    Objects::PrizeFooter::UpdateCurrentPrizeFinderItems(item);
    SetPrizeList();
    StartShowPrizes(false);
}

void RedemptionCenter::UpdatePrizeFinderDateValues(PrizeFooterItem* item, engine::DateTime finderDate)
{
    // Matched by the date itself, so switching off must bring the same DateTime as switching on.
    // The listener keeps its copy for that reason, instead of working out the bound anew at each
    // tap.
    Flip(CurrentPrizeFinderDateValues, finderDate);
    Objects::PrizeFooter::UpdateCurrentPrizeFinderItems(item);
    SetPrizeList();
    StartShowPrizes(false);
}

// Puts the choices back to category 1, no finder values and the default sort. The list is groomed
// in either case; callShowPrizes false leaves it to the caller to draw it.
void RedemptionCenter::ResetPrizeFooterData(bool callShowPrizes)
{
    CurrentCategory = 1;
    CurrentPrizeFinderPrizeValues.clear();
    CurrentPrizeFinderTokenValues.clear();
    CurrentPrizeFinderDateValues.clear();
    CurrentSortValue = SortValues::Default;
    if (Objects::PrizeFooter::Instance)
        Objects::PrizeFooter::Instance->ResetPrizeFooterMenuItems();
    SetPrizeList();
    if (callShowPrizes)
        StartShowPrizes(true);
}

// --- paging ------------------------------------------------------------------------------------------------

int RedemptionCenter::CellsPerPage()
{
    // Asked anew at each use, so turning the screen reader on or off changes the page size at the
    // next redraw.
    return engine::access::ScreenReader::Instance().IsEnabled() ? AccessiblePrizesPerPage : PrizesPerPage;
}

// Rounds up: with 10 cells a page, 20 prizes give 2 pages and 21 give 3. An empty list still
// counts as one page, so _currentPage can stay at 1.
int RedemptionCenter::PageCount() const
{
    const int perPage = CellsPerPage();
    const int count = static_cast<int>(_groomedPrizes.size());
    return std::max(1, (count + perPage - 1) / perPage);
}

// The buttons show only where there is a page to go to; a tap that lands while a redraw is still
// updating them stays on the first or last page all the same.
void RedemptionCenter::OnPrevBtn()
{
    _currentPage = std::max(1, _currentPage - 1);
    StartShowPrizes(true);
}

void RedemptionCenter::OnNextBtn()
{
    // On page 3 of 3 this stays at 3 and redraws the same page.
    _currentPage = std::min(PageCount(), _currentPage + 1);
    StartShowPrizes(true);
}

// --- the list view
// ------------------------------------------------------------------------------------------

void RedemptionCenter::StartShowPrizes(bool showWeekly)
{
    Controller::GetInstance()->StartTask(ShowPrizes(showWeekly));
}

// Wraps `this` in a handle before the coroutine starts, because the screen can be destroyed at any
// of its waits.
engine::Task<void> RedemptionCenter::ShowPrizes(bool showWeekly)
{
    return ShowPrizesFor(engine::Handle<RedemptionCenter>(this), showWeekly);
}

// Redraws the current page in steps: fade the list out, clear the old cells, wait a frame, load
// the weekly prize and then the cells, and fade back in through FinishShowPrizes. After each wait
// it checks that the screen still exists and that no newer redraw has begun.
engine::Task<void> RedemptionCenter::ShowPrizesFor(engine::Handle<RedemptionCenter> self, bool showWeekly)
{
    if (!self)
        co_return;
    // A newer redraw takes over: this one stops at its next step and leaves the list to it.
    const int redraw = ++self->_redraws;
    // With redraw 4 waiting, a new call raises the counter to 5; when redraw 4 resumes it sees 5,
    // not 4, and returns. The newer one then finishes the work, including lowering the blocker
    // raised below.
    const auto superseded = [&self, redraw] { return !self || self->_redraws != redraw; };

    if (self->weeklyPrizeSlot)
        self->weeklyPrizeSlot->GetObject().SetActive(false);
    if (Uninav::Instance)
        Uninav::Instance->ToggleBlocker(true, "Loading Prizes...");
    if (!Qor::RedemptionCenterOpenedEvent.Empty())
        Qor::RedemptionCenterOpenedEvent.Invoke();
    if (self->listContentCanvasGroup)
    {
        const engine::Handle<engine::ui::CanvasGroup> list = self->listContentCanvasGroup;
        // Ends a fade-in left by an earlier redraw before this fade-out starts on the same group.
        engine::Tweens::Kill(list.Get());
        const engine::Tween fade = engine::ui::UiTweens::Fade(*list, 0.0f, ListFadeSeconds)
                                       .OnComplete(
                                           [list]
                                           {
                                               if (list)
                                                   list->SetBlocksRaycasts(false);
                                           });
        // The old cells are destroyed after they have faded from sight, not while they are
        // visible.
        co_await fade.AwaitCompletion();
        if (superseded())
            co_return;
    }

    // The cells go; the slot, the page buttons and whatever else the layout tags stay.
    if (self->listContent)
        for (engine::Object* child : self->listContent->GetObject().Children())
            if (child->Tag() == "Untagged" || child->Tag().empty())
                child->Destroy();
    const int perPage = CellsPerPage();
    // Page 2 with 10 cells a page covers the indexes 10 to 19: first is 10 and end, which is not
    // included, is 20.
    const std::size_t first = static_cast<std::size_t>(_currentPage - 1) * static_cast<std::size_t>(perPage);
    const std::size_t end = static_cast<std::size_t>(_currentPage) * static_cast<std::size_t>(perPage);
    if (self->prevBtn)
        self->prevBtn->GetObject().SetActive(_currentPage > 1);
    // With end at 20 the button shows for 21 prizes and hides for 20.
    if (self->nextBtn)
        self->nextBtn->GetObject().SetActive(end < _groomedPrizes.size());
    // Gives the destroyed cells and the changed buttons a frame to take effect before new cells
    // are added.
    co_await engine::NextFrame{};
    if (superseded())
        co_return;

    self->FitTokenBalanceTray();

    bool cells = true;
    // The weekly prize shows on the first page alone, and just in category 1 or its own category.
    // Its own category then draws no further cells.
    if (showWeekly && WeeklyPrize && _currentPage == 1 &&
        (CurrentCategory == 1 || CurrentCategory == self->_weeklyPrizeId))
    {
        // The weekly grand prize's own category shows its cell alone.
        cells = CurrentCategory == 1;
        // The weekly load replaces the cell of an earlier redraw.
        if (self->weeklyPrizeSlot)
            self->weeklyPrizeSlot->GetObject().SetActive(true);
        engine::Task<void> weekly =
            Controller::RunOnHost(self->LoadWeeklyPrize(WeeklyPrize, self->weeklyPrize));
        co_await weekly;
        if (superseded())
            co_return;
    }

    // The page's cells one after another, each once its thumbnail is there. The list is read again
    // at each step: a grooming meanwhile may have shortened it.
    for (std::size_t i = first; cells && i < end && i < _groomedPrizes.size(); ++i)
    {
        // Copied, because a grooming during the await below can replace the vector's contents.
        const PrizeData prize = _groomedPrizes[i];
        const CellLook* look = LookOf(prize.module_style);
        if (!look)
            continue;
        // Awaited inside the loop, so the cells are added in list order even when a later
        // thumbnail would arrive sooner.
        engine::Task<void> cell =
            Controller::RunOnHost(self->LoadPrize(prize, self.Get()->*(look->resource), look->resourceType));
        co_await cell;
        if (superseded())
            co_return;
    }

    self->FinishShowPrizes();
}

// Runs once per completed redraw, so listeners are removed before they are added; otherwise one
// tap would act several times after a few redraws. Callbacks use handles, as they can fire after
// the screen is gone.
void RedemptionCenter::FinishShowPrizes()
{
    const engine::Handle<RedemptionCenter> self(this);
    // The new cells were added behind it in the parent's order, so the navigation is moved to the
    // end again.
    if (navigation)
        navigation->GetObject().SetAsLastSibling();
    _open = true;
    if (accessibleUIGroupRoot)
        accessibleUIGroupRoot->SetEnabled(true);
    if (canvasGroup)
    {
        const engine::Handle<engine::ui::CanvasGroup> screen = canvasGroup;
        engine::Tweens::Kill(screen.Get());
        engine::ui::UiTweens::Fade(*screen, 1.0f, ListFadeSeconds)
            .OnComplete(
                [screen]
                {
                    if (!screen)
                        return;
                    // The daily prize's footer is hidden when the screen has faded in fully, not
                    // at the start of the fade.
                    if (DailyPrize::IsInitialized && DailyPrize::Instance)
                        DailyPrize::Instance->HideFooter(true);
                    screen->SetBlocksRaycasts(true);
                });
    }
    if (listContentCanvasGroup)
    {
        const engine::Handle<engine::ui::CanvasGroup> list = listContentCanvasGroup;
        engine::Tweens::Kill(list.Get());
        engine::ui::UiTweens::Fade(*list, 1.0f, ListFadeSeconds)
            .OnComplete(
                [list]
                {
                    if (list)
                        list->SetBlocksRaycasts(true);
                });
    }
    // Judged by the displayed list alone; the weekly prize is not part of it.
    if (noResultsMessage)
        noResultsMessage->GetObject().SetActive(_groomedPrizes.empty());
    if (resetFiltersBtn)
    {
        resetFiltersBtn->onClick.RemoveAllListeners();
        resetFiltersBtn->onClick.AddListener(
            [self]
            {
                if (self)
                    self->ResetPrizeFooterData(true);
            });
    }
    if (listView)
    {
        listView->onValueChanged.RemoveAllListeners();
        listView->onValueChanged.AddListener(
            [self](engine::Vector2 value)
            {
                if (self)
                    self->ListViewScrolled(value);
            });
        // Told to refresh now that the new page's cells are in place.
        if (auto* follow = listView->GetComponent<Utils::AccessibleScrollView>())
            follow->Refresh();
    }
    if (Uninav::Instance)
    {
        // Counterpart of the blocker raised at the start of ShowPrizesFor.
        Uninav::Instance->ToggleBlocker(false, "");
        Uninav::Instance->ShowBackBtn(
            [self]
            {
                if (self)
                    self->FadePrizes();
            });
    }
}

// --- one prize cell
// -----------------------------------------------------------------------------------------

engine::Task<void> RedemptionCenter::LoadPrize(Responses::PrizeData prizeData,
                                               engine::Template<Objects::PrizeListing> resource,
                                               std::string resourceType)
{
    // The arguments are passed by value down the chain, since the coroutine keeps using them after
    // the caller has moved on.
    return LoadPrizeFor(engine::Handle<RedemptionCenter>(this), std::move(prizeData), std::move(resource),
                        std::move(resourceType));
}

engine::Task<void> RedemptionCenter::LoadPrizeFor(engine::Handle<RedemptionCenter> self, PrizeData prizeData,
                                                  engine::Template<Objects::PrizeListing> resource,
                                                  std::string resourceType)
{
    if (!self || !self->listContent)
        co_return;
    engine::Object& parent = self->listContent->GetObject();
    // Starts the cell at the parent's own depth; the other two coordinates are 0.
    const engine::Vector3 at{0, 0, parent.GetTransform().Position().z};
    // The cell is created before its picture is there, so it already holds its place in the list
    // during the download.
    const engine::Handle<Objects::PrizeListing> cell = resource.Instantiate(&parent, at);
    if (!cell)
        co_return;

    std::shared_ptr<engine::Texture> picture;
    // The callback writes into a local of this coroutine, which stays alive because the download
    // is awaited below. If no texture is delivered, `picture` stays null and the cell is filled
    // all the same.
    engine::Task<void> download = Utils::Communication::DownloadTexture(
        prizeData.image,
        [&picture](std::shared_ptr<engine::Texture> texture) { picture = std::move(texture); }, "");
    co_await download;
    // A redraw meanwhile has cleared the cell away.
    if (!self || !cell)
        co_return;
    self->FillPrize(*cell, prizeData, resourceType, picture);
}

void RedemptionCenter::FillPrize(Objects::PrizeListing& cell, const PrizeData& prizeData,
                                 const std::string& resourceType,
                                 const std::shared_ptr<engine::Texture>& picture)
{
    const engine::Handle<RedemptionCenter> self(this);
    // The click handlers below keep this handle, not the reference, because a redraw destroys the
    // cell.
    const engine::Handle<Objects::PrizeListing> entry(&cell);
    if (cell.thumbnail)
        cell.thumbnail->SetTexture(engine::ui::ToUiTexture(picture));
    cell.giveawayNumber = prizeData.giveaway_number;
    if (cell.enterBtn)
    {
        cell.enterBtn->onClick.RemoveAllListeners();
        // The record is copied into the listener, so a tap opens the prize this cell shows even if
        // the list has been groomed again since.
        cell.enterBtn->onClick.AddListener(
            [self, entry, prizeData]
            {
                if (self && entry)
                    self->LoadPrizeDetail(entry.Get(), prizeData);
            });
    }
    if (cell.imageBtn)
    {
        cell.imageBtn->onClick.RemoveAllListeners();
        // A tap on the picture closes the locked banner that a refused Enter tap has opened.
        cell.imageBtn->onClick.AddListener(
            [self, entry]
            {
                if (self && entry)
                    self->HideEnterLockedBanner(entry.Get());
            });
    }

    const Qor::UserRewardsLevels level =
        UnlockLevelOf(prizeData).value_or(Qor::UserRewardsLevels::bronze);
    // Prepares the locked banner for a missing rewards level, the common text of both uses.
    // LoadPrizeDetail overwrites colour and text when it is the VIP status that is missing.
    if (cell.lockedBanner)
        cell.lockedBanner->SetColor(HexColor(UserRewardsHexColors[static_cast<std::size_t>(level)]));
    if (cell.lockedBannerLabel)
        cell.lockedBannerLabel->SetText(LockedLevelText(level));

    const engine::Culture& culture = engine::Culture::Current();
    // One formatted price serves both the visible text and the spoken button, so the two agree.
    const std::string price = culture.FormatInteger(prizeData.tokens_per_entry, "N0");
    if (cell.accessibleBottomButton)
        cell.accessibleBottomButton->SetText("Enter with " + price + " tokens");
    const std::string enterWith =
        "ENTER WITH\n<color=#6c6><size=+20><b>" + price + "</b></size>\nTOKENS</color>";

    // Drawings already past (the list was groomed a while ago) count as ending now.
    const std::optional<engine::DateTime> drawing = ReadDate(prizeData.drawing_date);
    // Without the lower limit a past drawing would give negative hours and minutes; at zero
    // EndingOf shows 00 HR 00 MIN. A date that cannot be read counts as zero as well.
    const engine::TimeSpan left =
        drawing ? std::max(engine::TimeSpan{}, *drawing - engine::DateTime::Now()) : engine::TimeSpan{};

    if (resourceType == "StandardPrize")
    {
        SetLabel(cell.prizeTitle, prizeData.prize_name);
        SetLabel(cell.enterNowInfo, enterWith);
        const Ending ending = EndingOf(left);
        if (cell.endingTimeLabel)
        {
            // From five days on the label is switched off and its old text left alone, as it is
            // not seen.
            cell.endingTimeLabel->GetObject().SetActive(ending.shown);
            if (ending.shown)
                cell.endingTimeLabel->SetText(ending.label);
        }
        // Also sets the cell's spoken text, so it needs the ending even when a ribbon takes its
        // place.
        ShowVipBanner(cell, Vip(prizeData), prizeData.prize_name, ending.spoken);
    }
    else if (resourceType == "FeaturedPrize")
    {
        SetLabel(cell.prizeTitle, prizeData.prize_name);
        SetLabel(cell.enterNowInfo, enterWith);
        // A featured cell counts down through a task of its own instead of showing a fixed ending;
        // without a drawing date no timer starts.
        if (drawing)
            Controller::GetInstance()->StartTask(UpdateFeaturedTimer(&cell, *drawing));
    }
    else if (resourceType == "PromotionPrize")
    {
        SetLabel(cell.enterNowInfo, enterWith);
        SetLabel(cell.prizeTitle,
                 "<color=#ef970b><size=-20>WIN A NEW</size></color>\n" + engine::ToUpperAscii(prizeData.prize_name));
        // The visible value is formatted for the user's culture, while the spoken one below uses
        // plain digits without separators.
        SetLabel(cell.prizeValue, "VALUED AT $" + culture.FormatInteger(prizeData.cash_value, "N"));
        if (cell.accessibleMainContentLabel)
            cell.accessibleMainContentLabel->SetText("Win a new " + prizeData.prize_name + " - Valued at $" +
                                                     std::to_string(prizeData.cash_value));
    }
}

} // namespace qor
