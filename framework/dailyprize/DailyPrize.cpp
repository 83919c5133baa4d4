#include "framework/dailyprize/DailyPrize.h"

#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/records/GetDailyPrizeStatusResponse.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/StaticState.h"
#include "engine/json/Record.h"

namespace qor
{

void DailyPrize::ResetStatics()
{
    Instance = nullptr;
    IsInitialized = false;
}
VOR_REGISTER_STATICS("qor::DailyPrize", engine::StaticState::Layer::Framework, &DailyPrize::ResetStatics)

void DailyPrize::Awake()
{
    if (!Instance)
        Instance = this;
}

void DailyPrize::Start()
{
    StartPrizeStatusRefresh();
    IsInitialized = true;
}

void DailyPrize::StartPrizeStatusRefresh()
{
    const engine::DateTime now = engine::DateTime::Now();
    if (IsInitialized || now < _statusRefreshBlockedUntil)
        return;
    if (Uninav::Instance)
        StartTask(Uninav::Instance->LoadConfig());
    StartTask(RefreshDailyPrize());
    _statusRefreshBlockedUntil = now.AddSeconds(60);
}

void DailyPrize::OnDestroy()
{
    Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &DailyPrize::ShowFooterAfterExchange);
    if (Instance == this)
    {
        Instance = nullptr;
        IsInitialized = false;
    }
}

std::string DailyPrize::TrackingName()
{
    if (Uninav::ConfigResponse)
        return Uninav::ConfigResponse->featured_prize;
    return "monthlyprize";
}

void DailyPrize::SubmitDailyPrize(bool autoPop)
{
    Controller::GetInstance()->StartTask(SubmitTask(autoPop));
}

engine::Task<void> DailyPrize::SubmitTask(bool /*autoPop*/)
{
    // Without the prize server the submission awards nothing: the answer of a failed request.
    Qor::PrizeEntriesPosted.Invoke(0, 0);
    Qor::DailyPrizeSubmissionComplete.Invoke();
    co_return;
}

void DailyPrize::SubmitPrizeBonus(int entries, bool updateEntries, std::function<void(int)> onComplete)
{
    Controller::GetInstance()->StartTask(BonusTask(entries, updateEntries, std::move(onComplete)));
}

engine::Task<void> DailyPrize::BonusTask(int /*entries*/, bool /*updateEntries*/,
                                         std::function<void(int)> /*onComplete*/)
{
    // A failed request awards nothing and leaves the entries info unchanged; onComplete is for a
    // parsable answer only.
    co_return;
}

void DailyPrize::PopUi(bool partial, bool /*popDailyRewards*/)
{
    Qor::DailyPrizeSwivelOpened.Invoke();
    Qor::Track("Daily_Prize_Open", {{"Partial", partial}});
    _panelOpen = true;
}

void DailyPrize::PopPrizeReveal(float /*delay*/)
{
    // No ended previous prize is known without the prize status: no reveal is due.
    Qor::PrizeRevealComplete.Invoke();
}

void DailyPrize::PopPrizeRevealDev(bool /*withWinner*/) {}

void DailyPrize::PopWelcomeEntries(float /*delay*/, bool /*forceShow*/) {}

void DailyPrize::PlayFooterAttractAnimation(bool /*popDoubler*/, bool doublerOnly)
{
    if (doublerOnly)
        return; // no doubler ad is available without ads
    DisableFooterInteractions();
    Qor::DailyPrizeAttractAnimationComplete.Invoke();
}

void DailyPrize::ShowFooter(bool /*animate*/, bool /*animateGiftBox*/)
{
    _footerInteractable = true;
    if (RedemptionCenter::Instance && RedemptionCenter::Instance->IsOpen())
    {
        // Shown once the exchange closes; the handler goes after one use.
        Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &DailyPrize::ShowFooterAfterExchange);
        Qor::RedemptionCenterClosedEvent += engine::Bind(this, &DailyPrize::ShowFooterAfterExchange);
        return;
    }
    _footerState = Qor::DailyPrizeFooterState::Full;
}

void DailyPrize::ShowFooterAfterExchange()
{
    Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &DailyPrize::ShowFooterAfterExchange);
    _footerState = Qor::DailyPrizeFooterState::Full;
}

void DailyPrize::ShowGiftBox(bool /*animate*/, bool /*animateGiftBox*/)
{
    _footerInteractable = true;
    _footerState = Qor::DailyPrizeFooterState::Partial;
}

void DailyPrize::HideFooter(bool /*animate*/)
{
    _footerInteractable = false;
    _footerState = Qor::DailyPrizeFooterState::None;
}

engine::Task<void> DailyPrize::RefreshDailyPrize()
{
    if (!Qor::IsConnected || _submitting)
        co_return;
    engine::Task<std::string> call = Utils::Communication::ServerCallText(
        "GET", Utils::Communication::AppServicesUrl("/v1/prize/status/" + TrackingName()), {}, true, true);
    const std::string text = co_await call;
    Responses::GetDailyPrizeStatusResponse status;
    if (text.empty() || !engine::json::FromJson(text, status))
        co_return;
    maxGamePlay = status.max_game_play;
    maxEntries = status.max_entries;
    maxBonus = status.max_bonus;
    totalEntries = status.total_entries;
}

void DailyPrize::TrackEntriesEarned(int value, const std::string& location)
{
    Qor::Properties properties{{"Value", std::int64_t{value}}};
    if (!location.empty())
        properties.push_back({"Location", location});
    Qor::Track(TrackingName() + "_Entry_Earned", properties);
}

void DailyPrize::TrackMaxEntriesReached()
{
    bool gamePlay = false, entries = false, bonus = false;
    if (Instance)
    {
        gamePlay = Instance->maxGamePlay;
        entries = Instance->maxEntries;
        bonus = Instance->maxBonus;
    }
    Qor::Track(TrackingName() + "_Entry_Earned_Max",
               {{"MaxGamePlay", gamePlay}, {"MaxEntries", entries}, {"MaxBonus", bonus}});
}

} // namespace qor
