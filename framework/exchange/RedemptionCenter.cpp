/*
 * Starts the token exchange, loads its two feeds and looks after the balance display, the list
 * blocker and the closing of the screen. Start launches a task that polls until the prize feed
 * address is known; WireUp then queues the category and prize loads and binds the page buttons and
 * the redeem link. A load fetches text, checks its size, parses it, trims it and stores it in
 * static state, after which the footer is filled or the list groomed. A load that fails leaves the
 * earlier data in place. The static state outlives the component, so ResetStatics has to clear it.
 */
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
    // Lives in the coroutine's frame, so the reference the callback captures stays valid while
    // this function is suspended on the call.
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
    // The limit itself still passes: 8,388,608 bytes are read, 8,388,609 are refused before any
    // parsing is done.
    if (text.size() > RedemptionCenter::MaxFeedBytes)
    {
        engine::Log::Warning(std::string("Exchange: the ") + what + " feed is too large to read (" +
                             std::to_string(text.size()) + " bytes)");
        return false;
    }
    // A text that parses but carries no data counts as a failure too; both loaders dereference
    // `data` without testing it again.
    if (!engine::json::FromJson(text, record) || !record.data)
    {
        engine::Log::Warning(std::string("Exchange: the ") + what + " feed does not read");
        return false;
    }
    return true;
}

// Shortens the list in place and keeps the feed's order. With a limit of 2000, a list of 2300
// loses its last 300 entries and the warning names 2300; a list of exactly 2000 is left alone
// without a warning.
template <class T> void KeepFirst(std::vector<T>& list, std::size_t most, const char* what)
{
    if (list.size() <= most)
        return;
    engine::Log::Warning(std::string("Exchange: the ") + what + " feed lists " + std::to_string(list.size()) +
                         " entries; the first " + std::to_string(most) + " are kept");
    list.resize(most);
}

} // namespace

// Puts the static fields back to their declared starting values. A static added to the class needs
// a line here as well, or its value survives the reset. CurrentCategory returns to 0, not to the 1
// that stands for all categories; a successful prize load sets that.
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
    // A second exchange removes itself and leaves Instance pointing at the first. Start and
    // OnDestroy repeat the comparison, so the duplicate neither loads anything nor clears the
    // first one's state.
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
        // Alpha 0 only makes the screen invisible; raycasts are switched off as well so that it
        // does not catch taps meant for what lies behind it.
        canvasGroup->SetAlpha(0);
        canvasGroup->SetBlocksRaycasts(false);
    }
    Controller::GetInstance()->StartTask(Init());
    // Says only that the exchange can be called. The feeds may still be on their way, so
    // _rawPrizeData and _prizeCategories can be null after this.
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
        // Looks again once per frame with no time limit, and gives up only when the exchange is
        // gone.
        co_await engine::NextFrame{};
        if (!self)
            co_return;
    }
    // The loop body is skipped when the address is already known, so the handle has not
    // necessarily been tested yet.
    if (self)
        self->WireUp();
}

void RedemptionCenter::WireUp()
{
    // This load gives _weeklyPrizeId its value; the id stays 0 until a category with the weekly
    // slug has been read.
    Controller::AddToQueue(LoadPrizeCategories());
    Controller::AddToQueue(LoadPrizesCo());
    Qor::RedeemBtnClickEvent = engine::Bind(this, &RedemptionCenter::InternalRedeemLink);
    if (prevBtn)
    {
        // Earlier listeners are dropped first, so that one tap cannot run a page handler twice.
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
    // Tested when the task runs, not when it was queued. Without a connection the load simply ends
    // and is not queued again from here.
    if (!self || !Qor::IsConnected)
        co_return;
    engine::Task<std::string> fetch = FetchFeed(Uninav::RedemptionCategoriesUrl);
    const std::string text = co_await fetch;
    Responses::GetPrizeCategoriesResponse answer;
    // The exchange may have gone during the request; testing it first keeps a late answer from
    // writing to the static state.
    if (!self || !ReadFeed(text, answer, "category"))
        co_return;
    KeepFirst(*answer.data, MaxFeedCategories, "category");
    // A new vector replaces the old one instead of being filled into it, so code still holding the
    // earlier pointer keeps an unchanged list.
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
    // Copied before the request, so a configuration that changes during the download does not
    // affect this load. A missing response or missing parameters give an empty text, which selects
    // the weekly prize below, as does anything but exactly "featured".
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
    // Has to follow the new feed and the reset choices, and to precede the handler call: grooming
    // is what finds WeeklyPrize and FeaturedPrize. One it does not find keeps its earlier value,
    // which may be null.
    self->SetPrizeList();
    // Calling an empty std::function would throw, and the handler is unset until someone assigns
    // it.
    if (PrizeListLoaded)
        PrizeListLoaded(featuredChoice == "featured" ? FeaturedPrize : WeeklyPrize);
}

engine::Task<void> RedemptionCenter::ResetPrizeData()
{
    return ResetPrizeDataFor(engine::Handle<RedemptionCenter>(this));
}

engine::Task<void> RedemptionCenter::ResetPrizeDataFor(engine::Handle<RedemptionCenter> self)
{
    // Until a prize feed has been stored there is nothing to groom, and the choices are then left
    // as they are too.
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
    // Only the width changes: a label rendered 120 wide gives a tray of 120 + 550 = 670, with the
    // height kept.
    tokenBalanceTray->SetSizeDelta({tokenBalance->GetRenderedValues().x + TokenTrayPadding, size.y});
}

void RedemptionCenter::ToggleListBlocker(bool showBlocker)
{
    if (!listBlockerBtnCanvas)
        return;
    // The callback captures this handle rather than the exchange, so it can still check the
    // blocker if the screen goes away during the fade.
    const engine::Handle<engine::ui::CanvasGroup> blocker = listBlockerBtnCanvas;
    // A quick open and close: the later fade alone decides.
    engine::Tweens::Kill(blocker.Get());
    engine::ui::UiTweens::Fade(*blocker, showBlocker ? 1.0f : 0.0f, 0.25f)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([blocker, showBlocker] {
            // Raycasts switch only when the fade ends. For the quarter second of opening, the
            // blocker does not yet catch taps; while closing, it still does.
            if (blocker)
                blocker->SetBlocksRaycasts(showBlocker);
        });
    if (!listBlockerBtn)
        return;
    // Cleared in both directions: repeated openings do not stack listeners, and a closing blocker
    // that still catches taps no longer calls MenuClick.
    listBlockerBtn->onClick.RemoveAllListeners();
    if (showBlocker)
        listBlockerBtn->onClick.AddListener([] {
            if (Objects::PrizeFooter::Instance)
                Objects::PrizeFooter::Instance->MenuClick();
        });
}

// Hides the screen at once, without a tween, despite the name. Missing layout references are
// skipped, and the closed event is raised even when the exchange was not open.
void RedemptionCenter::FadePrizes()
{
    if (DailyPrize::IsInitialized && DailyPrize::Instance)
        DailyPrize::Instance->ReturnFooterToPreviousState();
    if (canvasGroup)
    {
        // A fade-in still running would show the screen again.
        engine::Tweens::Kill(canvasGroup.Get());
        canvasGroup->SetBlocksRaycasts(false);
        canvasGroup->SetAlpha(0);
    }
    if (accessibleUIGroupRoot)
        accessibleUIGroupRoot->SetEnabled(false);
    if (redemptionCenterAccessibility)
        redemptionCenterAccessibility->CloseAll();
    // Both flags are cleared before the closed event, so a handler that asks IsOpen already gets
    // false.
    _open = false;
    _directToPrize = false;
    if (!Qor::RedemptionCenterClosedEvent.Empty())
        Qor::RedemptionCenterClosedEvent.Invoke();
    if (redemptionCenterAccessibility)
        redemptionCenterAccessibility->CloseAll();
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

} // namespace qor
