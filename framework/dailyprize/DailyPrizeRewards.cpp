// The daily prize's named rewards: the fixed-reward offer's decision and the reward claims of the
// offers and reveals.
#include "framework/dailyprize/DailyPrize.h"

#include "framework/ads/AdManager.h"
#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/dailyprize/DailyPrizeView.h"
#include "framework/dailyprize/FixedRewardController.h"
#include "framework/dailyprize/MaxEntriesPopupController.h"
#include "framework/dailyprize/PrizeBoxView.h"
#include "framework/dailyprize/PrizeRevealPopupController.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/DailyPrizePayloads.h"
#include "framework/records/GetDailyPrizeStatusResponse.h"
#include "framework/records/SubmitDailyPrizeResponse.h"

#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/json/Record.h"
#include "engine/tween/Tweens.h"

namespace qor
{
namespace
{

std::string DoublerGroup()
{
    return AdManager::DailyDoublerGroupTitle.value_or(std::string());
}

// The maxima of an answer, kept for the rest of the drawing.
void StoreMaxima()
{
    const auto& info = DailyPrize::userEntriesInfo;
    // With no maximum reached there is nothing to add, so the save is skipped.
    if (!info.UserMaxEntries && !info.UserMaxBonusEntries && !info.UserMaxGamePlayEntries)
        return;
    auto& cache = Utils::QorDataManager::GetStoredData().dailyPrizeCache;
    // A flag once set stays set: if the cache holds true and a later answer says false, the result
    // is still true. Calling this twice for one answer therefore changes nothing.
    cache.maxEntries = cache.maxEntries || info.UserMaxEntries;
    cache.maxBonusEntries = cache.maxBonusEntries || info.UserMaxBonusEntries;
    cache.maxGamePlayEntries = cache.maxGamePlayEntries || info.UserMaxGamePlayEntries;
    Utils::QorDataManager::SaveStoredData();
}

// A server time text (the device culture's form, else the invariant one), as local time.
std::optional<engine::DateTime> ReadLocalTime(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    std::optional<engine::DateTime> parsed = engine::Culture::Current().TryParseDateTime(text);
    if (!parsed)
        parsed = engine::Culture::Invariant().TryParseDateTime(text);
    if (!parsed)
        return std::nullopt;
    // Only a time marked as UTC is shifted. On a device two hours ahead of UTC, 10:00 UTC becomes
    // 12:00, while a time of another kind stays 10:00.
    return parsed->GetKind() == engine::DateTime::Kind::Utc ? parsed->ToLocalTime() : *parsed;
}

// When the previous drawing's winner was selected, for a winner that is announced; nothing otherwise.
std::optional<engine::DateTime> RealWinnerSelected(const Responses::Contest& contest, engine::DateTime now)
{
    // This test must come first: the winner is dereferenced below, and a contest without one has
    // to be turned away here.
    if (PrizeBoxView::IsPendingWinner(contest))
        return std::nullopt;
    const auto selected = ReadLocalTime(contest.winner->date_selected);
    // A selection time that does not read, or that is not yet past, counts as no winner.
    if (!selected || !(*selected < now))
        return std::nullopt;
    return selected;
}

} // namespace

// These members are static and outlive a single DailyPrize object, so the registration below hands
// their reset to the static-state registry.
void DailyPrize::ResetRewardStatics()
{
    _prizeStatus.reset();
    previousPrizeTexture.reset();
    PreviousPrizeData.clear();
}
VOR_REGISTER_STATICS("qor::DailyPrize rewards", engine::StaticState::Layer::Framework, &DailyPrize::ResetRewardStatics)

void DailyPrize::SubmitPrizeRewardsByName(bool accept, const std::string& rewardId, std::function<void()> onComplete)
{
    // Returns before the server has answered. The callback runs only after a recorded answer, so
    // neither a failed claim nor the decline of a named reward calls it.
    Controller::GetInstance()->StartTask(RewardTask(accept, rewardId, std::move(onComplete)));
}

// Sends one reward decision and stores the maxima it brings back. The texts are taken by value
// because the coroutine goes on after its caller's arguments may have gone.
engine::Task<void> DailyPrize::RewardTask(bool accept, std::string rewardId, std::function<void()> onComplete)
{
    if (!accept)
    {
        Qor::DeclineRewardedAd(DoublerGroup(), "daily_doubler", false);
        TrackDoublerOfferRejected();
        Qor::DailyPrizeSubmissionComplete.Invoke();
        // Declining a named reward ends here without a server call. A decline with an empty id, as
        // from the offer PopDoublerUi opens for the weekly and grand prizes, is still sent.
        if (!rewardId.empty())
            co_return;
    }
    engine::Task<bool> decision = SendRewardDecision(accept, std::move(rewardId));
    const bool recorded = co_await decision;
    // An answer that does not read is a failed claim: nothing is stored and nothing follows.
    if (!recorded)
        co_return;
    StoreMaxima();
    if (onComplete)
        onComplete();
}

// Puts the decision to the server under this prize's tracking name and gives true only when the
// answer reads. userEntriesInfo is updated before that, so a caller that sees true can use the new
// totals at once; on false they are unchanged.
engine::Task<bool> DailyPrize::SendRewardDecision(bool accept, std::string rewardName)
{
    Payloads::RewardPayload payload;
    payload.reward_name = std::move(rewardName);
    payload.accept = accept;
    std::string text;
    // The callback writes into this coroutine's own text, which stays alive because the call is
    // awaited before the text is read. The failure callback stores nothing.
    engine::Task<void> call = Utils::Communication::MakeServerCall(
        "PUT", Utils::Communication::AppServicesUrl("/v1/prize/reward/" + TrackingName()), engine::json::ToJson(payload),
        true, true, [&text](const std::string& answer) { text = answer; }, [](const std::string&) {});
    co_await call;
    Responses::SubmitDailyPrizeResponse answer;
    if (text.empty() || !engine::json::FromJson(text, answer))
        co_return false;
    userEntriesInfo.UpdateData(answer);
    co_return true;
}

void DailyPrize::FixedDecision(bool accept, const std::string& rewardId)
{
    Controller::GetInstance()->StartTask(FixedDecisionTask(accept, rewardId));
}

// Follows the fixed offer's answer. A decline frees the footer and leaves the rest to RewardTask;
// an acceptance is claimed first, then goes through a video, if there is one, to
// FixedRewardAccepted.
engine::Task<void> DailyPrize::FixedDecisionTask(bool accept, std::string rewardId)
{
    if (!accept)
    {
        _footerInteractable = true;
        engine::Task<void> decline = RewardTask(false, rewardId, {});
        co_await decline;
        co_return;
    }
    bool answered = false;
    // RewardTask returns no result, so its callback serves as the sign of success: the flag stays
    // false when the answer was not recorded. The reference is valid because the claim is awaited
    // in this same frame.
    engine::Task<void> claim = RewardTask(true, rewardId, [&answered] { answered = true; });
    co_await claim;
    if (!answered)
    {
        // A failed claim closes the offer and raises the completion, so the footer does not stay
        // locked behind it.
        if (auto* offer = fixedRewardController.Get())
            offer->CloseModal();
        _footerInteractable = true;
        Qor::DailyPrizeSubmissionComplete.Invoke();
        co_return;
    }
    TrackDoublerOfferAccepted();
    Qor::TrackIncrementalProperties({{"DoublersAccepted", 1}});
    const std::string group = DoublerGroup();
    if (Qor::GetNextRewardedVideo(group, "daily_doubler", false) == -1)
    {
        FixedRewardAccepted();
        co_return;
    }
    // Whether the video plays or fails, the claim is already recorded: both lead on, once.
    Qor::AdCompleteEvent -= engine::Bind(this, &DailyPrize::OnFixedRewardAdDone);
    Qor::AdFailedEvent -= engine::Bind(this, &DailyPrize::OnFixedRewardAdDone);
    Qor::AdCompleteEvent += engine::Bind(this, &DailyPrize::OnFixedRewardAdDone);
    Qor::AdFailedEvent += engine::Bind(this, &DailyPrize::OnFixedRewardAdDone);
    auto& stored = Utils::QorDataManager::GetStoredData();
    // Counted before the label is built, so the number includes this acceptance: a count of 3
    // afterwards gives "GrandPrize_Fixed_Accepted_3".
    stored.grandPrizeFixedAd.Increment();
    Qor::PlayRewardedVideo(group, "daily_doubler",
                           "GrandPrize_Fixed_Accepted_" + std::to_string(stored.grandPrizeFixedAd.GetCount()));
}

// Releases both events before going on, since only one of them ends a given video and the other
// would stay subscribed.
void DailyPrize::OnFixedRewardAdDone()
{
    Qor::AdCompleteEvent -= engine::Bind(this, &DailyPrize::OnFixedRewardAdDone);
    Qor::AdFailedEvent -= engine::Bind(this, &DailyPrize::OnFixedRewardAdDone);
    FixedRewardAccepted();
}

void DailyPrize::FixedRewardAccepted()
{
    if (auto* offer = fixedRewardController.Get())
        offer->AdComplete();
    _dailyPrizeSubmitInProgress = false;
    _footerInteractable = true;
    StoreMaxima();
}

// Opens the offer for a bonus amount and passes the answer to FixedDecision. The reward id travels
// through the offer and comes back with the decision, so it need not be kept here.
void DailyPrize::OpenFixedReward(std::int32_t bonusAmount, const std::string& rewardId)
{
    TrackDoublerOfferShown();
    auto* offer = fixedRewardController.Get();
    if (!offer)
        return;
    engine::Handle<DailyPrize> self = this;
    offer->OfferFixedReward(
        [self](bool accept, const std::string& id) {
            if (DailyPrize* prize = self.Get())
                prize->FixedDecision(accept, id);
        },
        currentPrizeTexture, bonusAmount, _currentPrize.value_or(Responses::Contest{}), rewardId);
}

// Looks up the promo's reward by its exact name. If the status is absent or has no such reward,
// the offer still opens, with 0 entries.
void DailyPrize::OfferFixedFromPromo(const std::string& rewardId)
{
    std::int32_t entries = 0;
    if (_prizeStatus && _prizeStatus->rewards)
        for (const auto& reward : *_prizeStatus->rewards)
            if (reward.name == rewardId)
            {
                entries = reward.entries;
                break;
            }
    OpenFixedReward(entries, rewardId);
}

// Gives back a sequence with or without a view, so a caller can chain on it either way. A negative
// duration becomes 0 in the case without a view.
engine::Sequence DailyPrize::FadeFooterGlow(float alpha, float duration)
{
    if (DailyPrizeView* view = View())
        return view->FadeFooterGlow(alpha, duration);
    // Without a view there is no glow to fade: the fade keeps its time only.
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.AppendInterval(std::max(0.0f, duration));
    sequence.SetTarget(this);
    return sequence;
}

// The first reward whose name begins with PrizeRevealRewardName decides. If that one has 50
// entries but is not eligible, the result is 0, even when a later match is eligible.
std::int32_t DailyPrize::RevealBonusEntries() const
{
    if (!_prizeStatus || !_prizeStatus->rewards)
        return 0;
    const std::string prefix = PrizeRevealRewardName;
    for (const auto& reward : *_prizeStatus->rewards)
        if (reward.name.rfind(prefix, 0) == 0)
            return reward.eligible ? reward.entries : 0;
    return 0;
}

// Chooses between the winner reveal, the drawing reveal and none, by comparing the time of the
// last reveal seen with the end of the previous drawing and the selection of its winner. Each path
// that opens no popup raises PrizeRevealComplete itself, so whoever waits for it can go on.
void DailyPrize::OpenPrizeReveal(float delay)
{
    auto* popup = prizeRevealPopupController.Get();
    // The reveal needs both drawings and both pictures, and a previous drawing that has ended.
    if (Qor::IsFirstTimeUser() || !popup || !_previousPrize || !_currentPrize || !previousPrizeTexture ||
        !currentPrizeTexture)
    {
        Qor::PrizeRevealComplete.Invoke();
        return;
    }
    const engine::DateTime now = engine::DateTime::Now();
    const auto end = ReadLocalTime(_previousPrize->end_time);
    if (!end || now < *end)
    {
        Qor::PrizeRevealComplete.Invoke();
        return;
    }
    // An unreadable stored date counts as the earliest date.
    const engine::DateTime seen = engine::Culture::Invariant()
                                      .TryParseExact(Utils::QorDataManager::GetStoredData().prizeRevealSeen, "G")
                                      .value_or(engine::DateTime::MinValue());
    // Say the drawing ended at 12:00, its winner was selected at 15:00 and it is now 16:00. Last
    // seen at 11:00, the winner is shown together with the new prize; at 13:00, the winner without
    // the new prize and with a bonus of 0; at 15:30, nothing. With no announced winner, 11:00
    // gives the drawing reveal and 13:00 nothing.
    const bool showCurrentPrize = seen < *end;
    const std::int32_t bonus = showCurrentPrize ? RevealBonusEntries() : 0;
    const auto selected = RealWinnerSelected(*_previousPrize, now);
    if (selected && seen < *selected)
        popup->OpenPrizeWinnerRevealModal(*_previousPrize, previousPrizeTexture, *_currentPrize, currentPrizeTexture,
                                          showCurrentPrize, bonus, PrizeRevealRewardName, delay);
    else if (showCurrentPrize)
        popup->OpenPrizeDrawingModal(*_previousPrize, previousPrizeTexture, *_currentPrize, currentPrizeTexture, true,
                                     bonus, PrizeRevealRewardName, delay);
    else
        Qor::PrizeRevealComplete.Invoke();
}

// Opens either reveal without the time and first-time-user checks. The current prize stands in for
// a missing previous one, so only the popup and the current prize are required.
void DailyPrize::OpenPrizeRevealDev(bool withWinner)
{
    auto* popup = prizeRevealPopupController.Get();
    if (!popup || !_currentPrize)
        return;
    const Responses::Contest previous = _previousPrize.value_or(*_currentPrize);
    const auto previousTexture = previousPrizeTexture ? previousPrizeTexture : currentPrizeTexture;
    if (withWinner)
        popup->OpenPrizeWinnerRevealModal(previous, previousTexture, *_currentPrize, currentPrizeTexture, true,
                                          RevealBonusEntries(), PrizeRevealRewardName, 0);
    else
        popup->OpenPrizeDrawingModal(previous, previousTexture, *_currentPrize, currentPrizeTexture, true,
                                     RevealBonusEntries(), PrizeRevealRewardName, 0);
}

// Plays an award's footer animations and then decides what follows. Normally that is
// CheckDoublerEligibility directly; at the maximum, the max-entries popup comes first and the same
// check waits until it is closed.
void DailyPrize::AwardEntries(bool maxEntries, bool autoPop)
{
    // Uses the totals already in userEntriesInfo, so the award's answer must have been applied
    // before this call.
    StoreMaxima();
    // Whether the offer may follow is decided now, before the footer's animations.
    const bool eligible = IsDoublerEligible();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    DailyPrizeView* view = View();
    if (view)
        sequence.Append(view->EntriesAwardedAnimation(userEntriesInfo.UserCurrentEntriesTotal, eligible));
    if (maxEntries)
    {
        _awardDoublerEligible = eligible;
        _awardAutoPop = autoPop;
        // An award that starts while an earlier one still waits for the popup replaces its
        // subscription instead of adding a second, and the fields above then hold the newer
        // values.
        Qor::MaxEntriesClosed -= engine::Bind(this, &DailyPrize::AwardAfterMaxEntriesClosed);
        Qor::MaxEntriesClosed += engine::Bind(this, &DailyPrize::AwardAfterMaxEntriesClosed);
        if (view)
            sequence.Append(view->MaxEntriesFooterAnimation());
        engine::Handle<Objects::Controllers::DailyPrize::MaxEntriesPopupController> popup = maxEntriesPopupController;
        engine::Handle<DailyPrize> self = this;
        // Runs after the animations, when either object may be gone, hence the handles. Without a
        // popup no close event would come, so the handler is called directly, which also releases
        // its subscription.
        sequence.AppendCallback([popup, self] {
            if (popup)
                popup->OpenModal();
            else if (self)
                self->AwardAfterMaxEntriesClosed(); // nothing to wait for
        });
    }
    else
    {
        engine::Handle<DailyPrize> self = this;
        sequence.AppendCallback([self, eligible, autoPop] {
            if (self)
                self->CheckDoublerEligibility(eligible, autoPop);
        });
    }
    sequence.SetTarget(this);
}

} // namespace qor
