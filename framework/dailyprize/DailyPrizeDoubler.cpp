// The daily prize's side of the entries doubler: opening the offer, claiming the doubling, the
// rewarded video and the accepted screen; and the footer's return to its previous state.
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/DailyPrizeView.h"

#include "framework/ads/AdManager.h"
#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorUserService.h"
#include "framework/dailyprize/DailyDoublerController.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetDailyPrizeStatusResponse.h"
#include "framework/records/QorUser.h"

#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"

namespace qor
{
namespace
{

constexpr const char* DoublerContent = "daily_doubler";

std::string DoublerGroup()
{
    return AdManager::DailyDoublerGroupTitle.value_or(std::string());
}

// False until the app services configuration has arrived with its app_params, so no offer pops by
// itself before then.
bool AutoPop()
{
    return Uninav::ConfigResponse && Uninav::ConfigResponse->app_params &&
           Uninav::ConfigResponse->app_params->dailyPrizeAutoPop;
}

} // namespace

// Looks the controller up on first use and again whenever the handle is empty. The result can
// still be null, so callers test it.
Objects::Controllers::DailyPrize::DailyDoublerController* DailyPrize::Doubler()
{
    if (!dailyDoublerController)
        dailyDoublerController = GetComponentInChildren<Objects::Controllers::DailyPrize::DailyDoublerController>(true);
    return dailyDoublerController.Get();
}

// The video lookup stands last, so it is asked only for a user whose doubler is active and whose
// bonus entries are not at their maximum.
bool DailyPrize::IsDoublerEligible()
{
    return userEntriesInfo.UserDoublerActive && !userEntriesInfo.UserMaxBonusEntries &&
           Qor::GetNextRewardedVideo(DoublerGroup(), DoublerContent, false) >= 0;
}

void DailyPrize::ReturnFooterToPreviousState()
{
    if (!IsInitialized)
        return;
    const DailyPrizeView* view = View();
    // The view's own record of the previous state wins; the _footerState field serves only when
    // there is no view.
    switch (view ? view->PreviousFooterState() : _footerState.previous)
    {
    case Qor::DailyPrizeFooterState::Full: ShowFooter(true, true); break;
    case Qor::DailyPrizeFooterState::Partial: ShowGiftBox(true, true); break;
    case Qor::DailyPrizeFooterState::None: HideFooter(true); break;
    // Transition is no state to return to, so the footer stays as it is.
    case Qor::DailyPrizeFooterState::Transition: break;
    }
}

void DailyPrize::PopDoublerUi()
{
    if (HamburgerMenu::Instance && HamburgerMenu::Instance->IsOpen())
        HamburgerMenu::Instance->HamburgerMenuClose();
    if (TrackingName() != "dailyprize")
    {
        // The weekly and grand prizes offer a fixed number of bonus entries instead.
        OpenFixedReward(_prizeStatus ? _prizeStatus->bonus_amount : 0, "");
        return;
    }
    TrackDoublerOfferShown();
    auto* doubler = Doubler();
    if (!doubler)
        return;
    const auto& user = QorUserService::User;
    const std::string name = user && !user->FirstName.empty() ? user->FirstName : "Guest";
    // The answer comes after this method has returned, when the component may be gone. The handle
    // then gives null and the decision is dropped.
    engine::Handle<DailyPrize> self = this;
    doubler->OfferDailyDoubler(
        [self](bool accept) {
            if (DailyPrize* prize = self.Get())
                prize->DoublerDecision(accept);
        },
        currentPrizeTexture, _timeToDrawing, name, userEntriesInfo.UserCurrentEntriesTotal,
        _currentPrize && _currentPrize->prize ? _currentPrize->prize->prize_name : std::string(), "");
}

void DailyPrize::DoublerDecision(bool accept)
{
    Controller::GetInstance()->StartTask(DoublerTask(accept));
}

// Carries one answer to the offer through to its end. A decline frees the footer and raises the
// completion before the server is asked; an acceptance waits for the server's answer, because the
// video and the accepted screen may only follow a recorded doubling.
engine::Task<void> DailyPrize::DoublerTask(bool accept)
{
    if (!accept)
    {
        Qor::DeclineRewardedAd(DoublerGroup(), DoublerContent, false);
        TrackDoublerOfferRejected();
        _footerInteractable = true;
        Qor::DailyPrizeSubmissionComplete.Invoke();
    }
    engine::Task<bool> decision = SendRewardDecision(accept, {});
    // Once this gives true, userEntriesInfo already holds the totals of the answer, which the
    // accepted screen shows later.
    const bool recorded = co_await decision;
    if (!recorded)
    {
        if (!accept)
            co_return; // the decline is already complete
        // An answer that does not read is a doubling that was not recorded: no video, no accepted screen.
        userEntriesInfo.UserDoublerActive = false;
        if (auto* doubler = Doubler())
            doubler->HideAcceptScreen();
        _footerInteractable = true;
        Qor::DailyPrizeSubmissionComplete.Invoke();
        co_return;
    }
    if (!accept)
    {
        ReturnFooterToPreviousState();
        co_return;
    }
    TrackDoublerOfferAccepted();
    Qor::TrackIncrementalProperties({{"DoublersAccepted", 1}});
    const std::string group = DoublerGroup();
    // With no video to play there is no ad event to wait for, so the accepted screen is shown
    // directly.
    if (Qor::GetNextRewardedVideo(group, DoublerContent, false) == -1)
    {
        ShowDoublerAnimationSequence();
        co_return;
    }
    // The doubling is recorded already: a failed video leads on like a watched one.
    Qor::AdCompleteEvent = engine::Bind(this, &DailyPrize::ShowDoublerAnimationSequence);
    Qor::AdFailedEvent = engine::Bind(this, &DailyPrize::ShowDoublerAnimationSequence);
    Qor::PlayRewardedVideo(group, DoublerContent, "");
}

// Last step of an accepted doubling, reached from either ad event or straight from DoublerTask. It
// shows the new totals, puts the footer back and ends the submission.
void DailyPrize::ShowDoublerAnimationSequence()
{
    // Both events are released whichever one fired, so a later ad does not show the accepted
    // screen again.
    Qor::AdCompleteEvent -= engine::Bind(this, &DailyPrize::ShowDoublerAnimationSequence);
    Qor::AdFailedEvent -= engine::Bind(this, &DailyPrize::ShowDoublerAnimationSequence);
    if (auto* doubler = Doubler())
        doubler->ShowAcceptedScreen(userEntriesInfo.UserEntriesAwarded, userEntriesInfo.UserCurrentEntriesTotal);
    // The label follows the device culture's grouping: 12345 reads "12,345" in US English.
    if (engine::text::Label* total = footerTicketTotal.Get())
        total->SetText(engine::Culture::Current().FormatNumber(userEntriesInfo.UserCurrentEntriesTotal, "N0"));
    ReturnFooterToPreviousState();
    _dailyPrizeSubmitInProgress = false;
    _footerInteractable = true;
    if (userEntriesInfo.UserMaxEntries)
    {
        auto& cache = Utils::QorDataManager::GetStoredData().dailyPrizeCache;
        cache.maxGamePlayEntries = userEntriesInfo.UserMaxGamePlayEntries;
        cache.maxEntries = userEntriesInfo.UserMaxEntries;
        Utils::QorDataManager::SaveStoredData();
        TrackMaxEntriesReached();
    }
}

// Closes an award in one of two ways. When the caller allows it, the user is eligible and the
// configuration agrees, the doubler offer takes over and nothing is raised here. If one of the
// three is missing, the footer returns to its previous state, becomes usable and the completion is
// raised.
void DailyPrize::CheckDoublerEligibility(bool doublerEligible, bool autoPop)
{
    // Cleared before the branch, so the award no longer counts as in progress while the offer is
    // open.
    _dailyPrizeSubmitInProgress = false;
    if (autoPop && doublerEligible && AutoPop())
    {
        PopDoublerUi();
        return;
    }
    ReturnFooterToPreviousState();
    _footerInteractable = true;
    Qor::DailyPrizeSubmissionComplete.Invoke();
}

void DailyPrize::AwardAfterMaxEntriesClosed()
{
    // Once per award: later closes of the max-entries popup decide nothing.
    Qor::MaxEntriesClosed -= engine::Bind(this, &DailyPrize::AwardAfterMaxEntriesClosed);
    // The event carries no arguments, so AwardEntries leaves both values in these fields before it
    // subscribes.
    CheckDoublerEligibility(_awardDoublerEligible, _awardAutoPop);
}

} // namespace qor
