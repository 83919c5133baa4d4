#include "framework/exchange/RedemptionCenter.h"

#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/QorUserService.h"
#include "framework/core/StringUtils.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/exchange/PrizeFooterItem.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/PrizeEntry.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/json/Reader.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace qor
{
namespace
{

using Responses::PrizeData;
using SortValues = Objects::PrizeFooter::SortValues;

// One feed's text as the server sent it; "" when the request failed (the client has raised
// ConnectionFail already, no error handler being given).
engine::Task<std::string> FetchFeed(std::string configuredUrl)
{
    std::string text;
    engine::Task<void> call =
        Utils::Communication::MakeServerCall("GET", Utils::Communication::GetEnvironmentUrl(configuredUrl), {}, true,
                                             true, [&text](const std::string& answer) { text = answer; });
    co_await call;
    co_return text;
}

// Reads a feed into `record`; false (and nothing read) for an empty, oversized or unreadable text.
template <class Record> bool ReadFeed(const std::string& text, Record& record, const char* what)
{
    if (text.empty())
        return false;
    if (text.size() > RedemptionCenter::MaxFeedBytes)
    {
        engine::Log::Warning(std::string("Exchange: the ") + what + " feed is too large to read (" +
                             std::to_string(text.size()) + " bytes)");
        return false;
    }
    if (!engine::json::FromJson(text, record) || !record.data)
    {
        engine::Log::Warning(std::string("Exchange: the ") + what + " feed does not read");
        return false;
    }
    return true;
}

template <class T> void KeepFirst(std::vector<T>& list, std::size_t most, const char* what)
{
    if (list.size() <= most)
        return;
    engine::Log::Warning(std::string("Exchange: the ") + what + " feed lists " + std::to_string(list.size()) +
                         " entries; the first " + std::to_string(most) + " are kept");
    list.resize(most);
}

// --- grooming helpers -------------------------------------------------------------------------------------

std::optional<engine::DateTime> ReadDate(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    auto parsed = engine::Culture::Invariant().TryParseDateTime(text);
    if (parsed && parsed->GetKind() == engine::DateTime::Kind::Utc)
        return parsed->ToLocalTime();
    return parsed;
}

std::optional<Qor::UserRewardsLevels> ReadLevel(const std::string& text)
{
    return engine::EnumParse<Qor::UserRewardsLevels>(engine::ToLowerAscii(text));
}

// The VIP requirement; an empty text means none.
std::optional<Qor::UserVipLevels> ReadVip(const std::string& text)
{
    if (text.empty())
        return Qor::UserVipLevels::none;
    return engine::EnumParse<Qor::UserVipLevels>(engine::ToLowerAscii(text));
}

int Level(const PrizeData& prize)
{
    return static_cast<int>(ReadLevel(prize.unlock_level).value_or(Qor::UserRewardsLevels::bronze));
}

int Vip(const PrizeData& prize)
{
    return static_cast<int>(ReadVip(prize.unlock_vip_status).value_or(Qor::UserVipLevels::none));
}

template <class T> int Compare(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int EndThenLevel(const PrizeData& a, const PrizeData& b)
{
    if (const int c = Compare(a.promotion_end, b.promotion_end))
        return c;
    return Compare(Level(a), Level(b));
}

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

int SortByFurthestDate(const PrizeData& a, const PrizeData& b)
{
    if (const int c = Compare(b.promotion_end, a.promotion_end))
        return c;
    return Compare(Level(a), Level(b));
}

int SortByUnlockLevel(const PrizeData& a, const PrizeData& b)
{
    if (const int c = Compare(Vip(b), Vip(a)))
        return c;
    return Compare(Level(b), Level(a));
}

using Comparison = int (*)(const PrizeData&, const PrizeData&);

Comparison ComparisonFor(SortValues value)
{
    switch (value)
    {
    case SortValues::PrizeHighToLow: return &SortByPrizeHighToLow;
    case SortValues::PrizeLowToHigh: return &SortByPrizeLowToHigh;
    case SortValues::TokenHighToLow: return &SortByTokenHighToLow;
    case SortValues::TokenLowToHigh: return &SortByTokenLowToHigh;
    case SortValues::NearestDate: return &SortByNearestDate;
    case SortValues::FurthestDate: return &SortByFurthestDate;
    default: return &SortByCashValue;
    }
}

void SortWith(std::vector<PrizeData>& list, Comparison comparison)
{
    std::sort(list.begin(), list.end(),
              [comparison](const PrizeData& a, const PrizeData& b) { return comparison(a, b) < 0; });
}

// The verdict of the last chosen range decides (none chosen: passes).
bool InRanges(std::int64_t value, const std::vector<Objects::PrizeFooter::Range>& ranges)
{
    bool pass = true;
    for (const auto& [lower, upper] : ranges)
        pass = lower >= 0 && upper >= 0 ? lower <= value && value <= upper : value >= lower;
    return pass;
}

bool FindByDate(const PrizeData& prize, const std::vector<engine::DateTime>& bounds)
{
    if (bounds.empty())
        return true;
    const std::optional<engine::DateTime> end = ReadDate(prize.promotion_end);
    bool pass = true;
    for (const engine::DateTime& bound : bounds)
        pass = end && end->Ticks() <= bound.Ticks();
    return pass;
}

bool Lists(const PrizeData& prize, int categoryId)
{
    return prize.category_id &&
           std::find(prize.category_id->begin(), prize.category_id->end(), categoryId) != prize.category_id->end();
}

} // namespace

void RedemptionCenter::ResetStatics()
{
    Instance = nullptr;
    IsInitialized = false;
    _rawPrizeData.reset();
    _prizeCategories.reset();
    _groomedPrizes.clear();
    _currentPage = 1;
    CurrentCategory = 0;
    CurrentPrizeFinderPrizeValues.clear();
    CurrentPrizeFinderTokenValues.clear();
    CurrentPrizeFinderDateValues.clear();
    CurrentSortValue = SortValues::Default;
    WeeklyPrize.reset();
    FeaturedPrize.reset();
    PromotionalPrize.reset();
    PromotionalPrizes.clear();
    PrizeListLoaded = nullptr;
    _prizeEntryResponse.reset();
    _mysteryGiftModuleUnlocked = false;
    _mysteryGiftLightBoxUnlocked = false;
    _directToPrize = false;
}
VOR_REGISTER_STATICS("qor::RedemptionCenter", engine::StaticState::Layer::Framework,
                     &RedemptionCenter::ResetStatics)

// --- creation ----------------------------------------------------------------------------------------------

void RedemptionCenter::Awake()
{
    if (Instance && Instance != this)
    {
        GetObject().Destroy();
        return;
    }
    Instance = this;
}

void RedemptionCenter::Start()
{
    if (Instance != this)
        return;
    GetObject().SetName("RedemptionCenter");
    if (canvasGroup)
    {
        canvasGroup->SetAlpha(0);
        canvasGroup->SetBlocksRaycasts(false);
    }
    Controller::GetInstance()->StartTask(Init());
    IsInitialized = true;
}

void RedemptionCenter::OnDestroy()
{
    if (Instance != this)
        return;
    Qor::RedeemBtnClickEvent -= engine::Bind(this, &RedemptionCenter::InternalRedeemLink);
    Instance = nullptr;
    IsInitialized = false;
}

// The exchange's tasks are made while it exists but may start later (queued) or wait on the host:
// each holds a handle taken when it was made and looks at it before touching the exchange.

engine::Task<void> RedemptionCenter::Init()
{
    return InitFor(engine::Handle<RedemptionCenter>(this));
}

engine::Task<void> RedemptionCenter::InitFor(engine::Handle<RedemptionCenter> self)
{
    // The navigation bar names both feeds when the remote configuration arrives.
    while (Uninav::RedemptionUrl.empty())
    {
        co_await engine::NextFrame{};
        if (!self)
            co_return;
    }
    if (self)
        self->WireUp();
}

void RedemptionCenter::WireUp()
{
    Controller::AddToQueue(LoadPrizeCategories());
    Controller::AddToQueue(LoadPrizesCo());
    Qor::RedeemBtnClickEvent = engine::Bind(this, &RedemptionCenter::InternalRedeemLink);
    if (prevBtn)
    {
        prevBtn->onClick.RemoveAllListeners();
        prevBtn->onClick.AddListener(engine::Bind(this, &RedemptionCenter::OnPrevBtn));
    }
    if (nextBtn)
    {
        nextBtn->onClick.RemoveAllListeners();
        nextBtn->onClick.AddListener(engine::Bind(this, &RedemptionCenter::OnNextBtn));
    }
    for (const auto& group : {detailCanvasGroup, confirmationCanvasGroup})
        if (group)
        {
            group->SetAlpha(0);
            group->SetBlocksRaycasts(false);
        }
}

// --- feeds -------------------------------------------------------------------------------------------------

engine::Task<void> RedemptionCenter::LoadPrizeCategories()
{
    return LoadPrizeCategoriesFor(engine::Handle<RedemptionCenter>(this));
}

engine::Task<void> RedemptionCenter::LoadPrizeCategoriesFor(engine::Handle<RedemptionCenter> self)
{
    if (!self || !Qor::IsConnected)
        co_return;
    engine::Task<std::string> fetch = FetchFeed(Uninav::RedemptionCategoriesUrl);
    const std::string text = co_await fetch;
    Responses::GetPrizeCategoriesResponse answer;
    if (!self || !ReadFeed(text, answer, "category"))
        co_return;
    KeepFirst(*answer.data, MaxFeedCategories, "category");
    _prizeCategories = std::make_shared<std::vector<Responses::Category>>(std::move(*answer.data));
    for (const Responses::Category& category : *_prizeCategories)
        if (category.slug == "weekly-grand-prize")
            self->_weeklyPrizeId = category.id; // the last one wins
    self->AddItemsToFooter();
}

engine::Task<void> RedemptionCenter::LoadPrizesCo()
{
    return LoadPrizesFor(engine::Handle<RedemptionCenter>(this));
}

engine::Task<void> RedemptionCenter::LoadPrizesFor(engine::Handle<RedemptionCenter> self)
{
    const std::string featuredChoice = Uninav::ConfigResponse && Uninav::ConfigResponse->app_params
                                           ? Uninav::ConfigResponse->app_params->uninavFeaturedPrize
                                           : std::string{};
    if (!self || !Qor::IsConnected)
        co_return;
    engine::Task<std::string> fetch = FetchFeed(Uninav::RedemptionUrl);
    const std::string text = co_await fetch;
    Responses::GetPrizesResponse answer;
    if (!self || !ReadFeed(text, answer, "prize"))
        co_return;
    KeepFirst(*answer.data, MaxFeedPrizes, "prize");
    _rawPrizeData = std::make_shared<std::vector<PrizeData>>(std::move(*answer.data));
    // The choices start over; the footer's highlights stay as they are.
    CurrentCategory = 1;
    CurrentPrizeFinderPrizeValues.clear();
    CurrentPrizeFinderTokenValues.clear();
    CurrentPrizeFinderDateValues.clear();
    CurrentSortValue = SortValues::Default;
    self->SetPrizeList();
    if (PrizeListLoaded)
        PrizeListLoaded(featuredChoice == "featured" ? FeaturedPrize : WeeklyPrize);
}

engine::Task<void> RedemptionCenter::ResetPrizeData()
{
    return ResetPrizeDataFor(engine::Handle<RedemptionCenter>(this));
}

engine::Task<void> RedemptionCenter::ResetPrizeDataFor(engine::Handle<RedemptionCenter> self)
{
    if (self && _rawPrizeData)
        self->ResetPrizeFooterData(false);
    co_return;
}

// --- token balance, list blocker, closing ------------------------------------------------------------------

engine::Task<void> RedemptionCenter::UpdateTokenBalance(std::string balance)
{
    return UpdateTokenBalanceFor(engine::Handle<RedemptionCenter>(this), std::move(balance));
}

engine::Task<void> RedemptionCenter::UpdateTokenBalanceFor(engine::Handle<RedemptionCenter> self, std::string balance)
{
    if (!self || !self->tokenBalance)
        co_return;
    self->tokenBalance->SetText(std::move(balance));
    // The tray follows the label once the label has been laid out.
    co_await engine::NextFrame{};
    if (self)
        self->FitTokenBalanceTray();
}

void RedemptionCenter::FitTokenBalanceTray()
{
    if (!tokenBalance || !tokenBalanceTray)
        return;
    const engine::Vector2 size = tokenBalanceTray->SizeDelta();
    tokenBalanceTray->SetSizeDelta({tokenBalance->GetRenderedValues().x + TokenTrayPadding, size.y});
}

void RedemptionCenter::ToggleListBlocker(bool showBlocker)
{
    if (!listBlockerBtnCanvas)
        return;
    const engine::Handle<engine::ui::CanvasGroup> blocker = listBlockerBtnCanvas;
    // A quick open and close: the later fade alone decides.
    engine::Tweens::Kill(blocker.Get());
    engine::ui::UiTweens::Fade(*blocker, showBlocker ? 1.0f : 0.0f, 0.25f)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([blocker, showBlocker] {
            if (blocker)
                blocker->SetBlocksRaycasts(showBlocker);
        });
    if (!listBlockerBtn)
        return;
    listBlockerBtn->onClick.RemoveAllListeners();
    if (showBlocker)
        listBlockerBtn->onClick.AddListener([] {
            if (Objects::PrizeFooter::Instance)
                Objects::PrizeFooter::Instance->MenuClick();
        });
}

void RedemptionCenter::FadePrizes()
{
    if (DailyPrize::IsInitialized && DailyPrize::Instance)
        DailyPrize::Instance->ReturnFooterToPreviousState();
    if (canvasGroup)
    {
        canvasGroup->SetBlocksRaycasts(false);
        canvasGroup->SetAlpha(0);
    }
    if (accessibleUIGroupRoot)
        accessibleUIGroupRoot->SetEnabled(false);
    _open = false;
    _openDetail.reset();
    _directToPrize = false;
    if (!Qor::RedemptionCenterClosedEvent.Empty())
        Qor::RedemptionCenterClosedEvent.Invoke();
    if (redemptionCenterAccessibility)
        redemptionCenterAccessibility->CloseAll();
}

// --- grooming ----------------------------------------------------------------------------------------------

void RedemptionCenter::SetPrizeList()
{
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
        if (!drawing || drawing->Ticks() < now.Ticks() || !ReadLevel(prize.unlock_level) ||
            !ReadVip(prize.unlock_vip_status))
            continue;
        if (CurrentCategory > 1 && !Lists(prize, CurrentCategory))
            continue;
        if (!InRanges(prize.cash_value, CurrentPrizeFinderPrizeValues) ||
            !InRanges(prize.tokens_per_entry, CurrentPrizeFinderTokenValues) ||
            !FindByDate(prize, CurrentPrizeFinderDateValues))
            continue;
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

    SortWith(weekly, &SortByCashValue);
    if (!weekly.empty())
    {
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
        _groomedPrizes[i].module_style = "default";
        for (std::size_t at : featuredAt)
            if ((*_rawPrizeData)[at].giveaway_number == featured[i].giveaway_number)
                (*_rawPrizeData)[at].module_style = "default";
    }
    for (const PrizeData& prize : defaults)
    {
        if (_groomedPrizes.size() == 3 && !promotion.empty())
            _groomedPrizes.push_back(promotion.front());
        _groomedPrizes.push_back(prize);
    }

    // The detail's not-enough-tokens dimmer closes at once.
    if (prizeDetailBlockerBtnCanvas)
    {
        prizeDetailBlockerBtnCanvas->SetAlpha(0);
        prizeDetailBlockerBtnCanvas->SetBlocksRaycasts(false);
    }

    if (!featured.empty())
    {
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
        if (QorUserService::CompareUserVipStatus(*ReadVip(prize.unlock_vip_status)) &&
            QorUserService::CompareUserLevels(*ReadLevel(prize.unlock_level)))
            unlocked.push_back(prize);
    Utils::StringUtils::Shuffle(unlocked);
    SortWith(unlocked, &SortByUnlockLevel);
    PromotionalPrizes.insert(PromotionalPrizes.end(), unlocked.begin(), unlocked.end());
}

void RedemptionCenter::AddItemsToFooter()
{
    Objects::PrizeFooter* footer = Objects::PrizeFooter::Instance;
    if (!footer)
        return;
    using Footer = Objects::PrizeFooter;
    const engine::Handle<RedemptionCenter> self(this);
    if (_prizeCategories)
        for (const Responses::Category& category : *_prizeCategories)
        {
            PrizeFooterItem* item = footer->AddItem("categories", category.name, false, false);
            if (!item)
                continue;
            const int id = category.id;
            const engine::Handle<PrizeFooterItem> entry(item);
            if (item->contentButton)
                item->contentButton->onClick.AddListener([self, entry, id] {
                    if (self && entry)
                        self->UpdateCurrentCategory(entry.Get(), id);
                });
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
            item->contentButton->onClick.AddListener([self, entry, sortValue] {
                if (self && entry)
                    self->UpdateCurrentSortValue(entry.Get(), sortValue);
            });
        if (!Footer::CurrentSortItem && sortValue == SortValues::Default)
            Footer::SetCurrentSortItem(item);
    }

    // A finder toggle: each change (either way) runs `handler` with the entry and its table value.
    const auto toggle = [&]<class Value>(const char* label, void (RedemptionCenter::*handler)(PrizeFooterItem*, Value),
                                         Value value) {
        PrizeFooterItem* item = footer->AddItem("finder", label, true, false);
        if (!item || !item->contentToggle)
            return;
        const engine::Handle<PrizeFooterItem> entry(item);
        item->contentToggle->onValueChanged.AddListener([self, entry, handler, value](bool) {
            if (self && entry)
                (self.Get()->*handler)(entry.Get(), value);
        });
    };
    const auto prizeRange = [&](Footer::PrizeFinderPrizeValue value) {
        toggle(Footer::PfPrizeLabels[static_cast<int>(value)].second, &RedemptionCenter::UpdatePrizeFinderPrizeValues,
               Footer::PrizeFinderPrizeValues[static_cast<int>(value)].second);
    };
    const auto tokenRange = [&](Footer::PrizeFinderTokenValue value) {
        toggle(Footer::PfTokenLabels[static_cast<int>(value)].second, &RedemptionCenter::UpdatePrizeFinderTokenValues,
               Footer::PrizeFinderTokenValues[static_cast<int>(value)].second);
    };
    const auto dateBound = [&](Footer::PrizeFinderDateValue value) {
        engine::DateTime bound = engine::DateTime::Now();
        for (const auto& [key, date] : Footer::PrizeFinderDateValues)
            if (key == value)
                bound = date;
        toggle(Footer::PfDateLabels[static_cast<int>(value)].second, &RedemptionCenter::UpdatePrizeFinderDateValues,
               bound);
    };
    const auto spacer = [&] { footer->AddItem("finder", "", false, false); };
    using P = Footer::PrizeFinderPrizeValue;
    using T = Footer::PrizeFinderTokenValue;
    using D = Footer::PrizeFinderDateValue;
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
    footer->AddListeners();
}

void RedemptionCenter::UpdateCurrentCategory(PrizeFooterItem* item, int category)
{
    CurrentCategory = category;
    if (Objects::PrizeFooter::Instance)
        Objects::PrizeFooter::Instance->CloseCategoriesMenu();
    Objects::PrizeFooter::SetCurrentCategoryItem(item);
    SetPrizeList();
}

void RedemptionCenter::UpdateCurrentSortValue(PrizeFooterItem* item, Objects::PrizeFooter::SortValues sortValue)
{
    CurrentSortValue = sortValue;
    if (Objects::PrizeFooter::Instance)
        Objects::PrizeFooter::Instance->CloseSortMenu();
    Objects::PrizeFooter::SetCurrentSortItem(item);
    SetPrizeList();
}

namespace
{
// Takes `value` out of `chosen` when it is there, else adds it.
template <class Value> void Flip(std::vector<Value>& chosen, const Value& value)
{
    const auto at = std::find(chosen.begin(), chosen.end(), value);
    if (at != chosen.end())
        chosen.erase(at);
    else
        chosen.push_back(value);
}
} // namespace

void RedemptionCenter::UpdatePrizeFinderPrizeValues(PrizeFooterItem* item, Objects::PrizeFooter::Range finderValue)
{
    Flip(CurrentPrizeFinderPrizeValues, finderValue);
    Objects::PrizeFooter::UpdateCurrentPrizeFinderItems(item);
    SetPrizeList();
}

void RedemptionCenter::UpdatePrizeFinderTokenValues(PrizeFooterItem* item, Objects::PrizeFooter::Range finderValue)
{
    Flip(CurrentPrizeFinderTokenValues, finderValue);
    Objects::PrizeFooter::UpdateCurrentPrizeFinderItems(item);
    SetPrizeList();
}

void RedemptionCenter::UpdatePrizeFinderDateValues(PrizeFooterItem* item, engine::DateTime finderDate)
{
    Flip(CurrentPrizeFinderDateValues, finderDate);
    Objects::PrizeFooter::UpdateCurrentPrizeFinderItems(item);
    SetPrizeList();
}

void RedemptionCenter::ResetPrizeFooterData(bool /*callShowPrizes*/)
{
    CurrentCategory = 1;
    CurrentPrizeFinderPrizeValues.clear();
    CurrentPrizeFinderTokenValues.clear();
    CurrentPrizeFinderDateValues.clear();
    CurrentSortValue = SortValues::Default;
    if (Objects::PrizeFooter::Instance)
        Objects::PrizeFooter::Instance->ResetPrizeFooterMenuItems();
    SetPrizeList();
}

// --- paging ------------------------------------------------------------------------------------------------

int RedemptionCenter::PageCount() const
{
    const int perPage = PrizesPerPage;
    const int count = static_cast<int>(_groomedPrizes.size());
    return std::max(1, (count + perPage - 1) / perPage);
}

void RedemptionCenter::OnPrevBtn()
{
    _currentPage = std::max(1, _currentPage - 1);
}

void RedemptionCenter::OnNextBtn()
{
    _currentPage = std::min(PageCount(), _currentPage + 1);
}

// --- opening -----------------------------------------------------------------------------------------------

void RedemptionCenter::InternalRedeemLink(const std::string& /*redeemUrl*/)
{
    // The bar raises RedemptionCenterOpenedEvent right after this; only the view opens here.
    _open = true;
    if (canvasGroup)
    {
        canvasGroup->SetAlpha(1);
        canvasGroup->SetBlocksRaycasts(true);
    }
    if (accessibleUIGroupRoot)
        accessibleUIGroupRoot->SetEnabled(true);
}

void RedemptionCenter::Open()
{
    InternalRedeemLink({});
    Qor::RedemptionCenterOpenedEvent.Invoke();
}

void RedemptionCenter::RedeemByPrize(std::int64_t giveawayNumber)
{
    const PrizeData* found = nullptr;
    if (WeeklyPrize && WeeklyPrize->giveaway_number == giveawayNumber)
        found = WeeklyPrize.get();
    else
        for (const auto& prize : PromotionalPrizes)
            if (prize.giveaway_number == giveawayNumber)
                found = &prize; // the last one listed wins
    if (!found)
        return;
    _directToPrize = true;
    Open();
    _openDetail = giveawayNumber;
}

void RedemptionCenter::InitTestGiftBoxFanfare(const std::string& giftType)
{
    Controller::GetInstance()->StartTask(TestFanfare(giftType));
}

engine::Task<void> RedemptionCenter::TestFanfare(std::string giftType)
{
    Qor::Log("Test gift box fanfare: " + giftType, Qor::DebugLevel::Debug);
    co_return;
}

void RedemptionCenter::ResetMysteryBoxCalls()
{
    _mysteryGiftModuleUnlocked = false;
    _mysteryGiftLightBoxUnlocked = false;
}

} // namespace qor
