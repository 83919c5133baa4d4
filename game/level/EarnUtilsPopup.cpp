/*
 * Offers a rewarded ad for boosters and keeps the booster balances in step with the server. Init
 * stores the texts and callbacks, OfferAd opens the popup, and AcceptAd either plays an ad, whose
 * outcome pays through the accept callback, or turns to the no-ad path. The balance methods stand
 * apart from the popup: they change or load the totals and report back through callbacks. The
 * child name given to Init ties the parts together, since it labels the tracking and selects the
 * free allowance to check.
 */
#include "game/level/EarnUtilsPopup.h"

#include "game/data/AddLootPayload.h"
#include "game/data/Communication.h"
#include "game/data/DataManager.h"
#include "game/data/GameEndpoints.h"
#include "game/data/LevelInfo.h"
#include "game/data/LootResponses.h"
#include "game/data/UserGameInfo.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/json/Record.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

namespace
{

using Info = PersistentData::UserGameInfo;

std::string LootUrl(const Utils::GameEndpoints::Endpoint& endpoint)
{
    return Utils::Communication::GetEnvironmentUrl(Utils::GameEndpoints::AppServicesUrlTemplate(endpoint));
}

// Replaces instead of adding, because the popup binds its buttons again on each opening and one
// tap must run one action. A missing button is skipped.
void ReplaceListeners(engine::ui::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

} // namespace

void EarnUtilsPopup::Start()
{
    ToggleScreen(false);
}

// Has to run before the first offer. The awarded callback receives the reward amount after an ad;
// noAds runs when there is no ad to play.
void EarnUtilsPopup::Init(std::string childName, std::string headerTextAd, std::string footerTextAd,
                          std::string headerTextNoAd, std::string footerTextNoAd, AwardCallback awarded, Action noAds)
{
    _childName = std::move(childName);
    _headerCopyAd = std::move(headerTextAd);
    _footerCopyAd = std::move(footerTextAd);
    _headerCopyNoAd = std::move(headerTextNoAd);
    _footerCopyNoAd = std::move(footerTextNoAd);
    _accept = std::move(awarded);
    _noAds = std::move(noAds);
}

void EarnUtilsPopup::OfferAd()
{
    qor::Qor::Track("Ad_Rewarded_Modal_Serve", {{"Content", _childName}});
    // Armed for each offer and cleared by accepting or declining, so one offer is tracked as
    // declined at most once.
    _trackAdDeclined = true;
    if (headerMessage)
        headerMessage->SetText(_headerCopyAd);
    if (headerMessageBg)
        headerMessageBg->SetText(_headerCopyAd);
    if (footerMessage)
        footerMessage->SetText(_footerCopyAd);
    if (acceptButton)
    {
        // The no-ad screen deactivates this button, so a new offer has to bring it back.
        acceptButton->GetObject().SetActive(true);
        ReplaceListeners(acceptButton, [this] { AcceptAd(); });
    }
    ToggleScreen(true);
}

// Showing grows and fades the panel in and binds the close button. Hiding also restores the
// offer's font size and margin, so anything set for the no-ad screen must be set after a hide.
void EarnUtilsPopup::ToggleScreen(bool show)
{
    _showing = show;
    if (groupRoot)
        groupRoot->SetEnabled(show);
    if (show)
    {
        if (mainGroup)
            engine::Tweens::Scale(mainGroup->GetTransform(), 1.0f, 0.2f).SetEase(engine::Ease::Linear);
        if (popupCanvas)
        {
            engine::ui::UiTweens::Fade(*popupCanvas, 1.0f, 0.2f).SetEase(engine::Ease::Linear);
            popupCanvas->SetBlocksRaycasts(true);
        }
        ReplaceListeners(closeButton, [this] { DeclineAd(); });
        if (headerLabelAda)
            headerLabelAda->Select();
        return;
    }
    if (headerMessageBg)
        headerMessageBg->SetFontSizeMax(OfferHeaderFontSize);
    SetBottomMargin(OfferBottomMargin);
    if (mainGroup)
    {
        // A grow tween still running would scale the panel up again after it has been set to zero.
        engine::Tweens::Kill(&mainGroup->GetTransform());
        mainGroup->GetTransform().SetLocalScale(engine::Vector3::Zero());
    }
    if (popupCanvas)
    {
        engine::ui::UiTweens::Fade(*popupCanvas, 0.0f, 0.1f).SetEase(engine::Ease::Linear);
        // Taps pass through at once, without waiting for the fade to end.
        popupCanvas->SetBlocksRaycasts(false);
    }
}

void EarnUtilsPopup::SetBottomMargin(int margin)
{
    if (!mainGroup)
        return;
    // Changes a copy of the padding and writes it back, so the other three sides keep their
    // values.
    engine::ui::RectOffset padding = mainGroup->Padding();
    padding.bottom = margin;
    mainGroup->SetPadding(padding);
}

void EarnUtilsPopup::AcceptAd()
{
    qor::Qor::Track("Ad_Rewarded_Accept", {{"Location", _childName}});
    _trackAdDeclined = false;
    // The Ads hooks, where set, stand in for the framework calls. Fetching and playing are checked
    // separately, so one may be replaced without the other.
    const int reward = Ads.getNext ? Ads.getNext(AdGroup, AdContent, false, true)
                                   : qor::Qor::GetNextRewardedVideo(AdGroup, AdContent, false, true);
    _rewardedAdResponse = reward;
    // An amount below 1 means there is no ad to play. Past this point the stored reward is at
    // least 1, and AdComplete pays exactly that.
    if (reward < 1)
    {
        AdNotAvailable();
        return;
    }
    auto& stored = Utils::DataManager::GetPersistentData();
    const int count = stored.adPlacementData.GetCount("LevelGame", "Rewarded");
    Utils::DataManager::SavePersistentData(stored);
    // A failed ad pays like a completed one: both outcomes run AdComplete (a product decision).
    qor::Qor::AdCompleteEvent = engine::Bind(this, &EarnUtilsPopup::AdComplete);
    // Both handlers are in place before the play call, since an outcome raised inside it would
    // otherwise find no one to pay.
    qor::Qor::AdFailedEvent = engine::Bind(this, &EarnUtilsPopup::AdComplete);
    // A count of 3 gives the placement LevelGame_Rewarded_3.
    const std::string placement = "LevelGame_Rewarded_" + std::to_string(count);
    // Hide first: the ad's outcome may arrive inside the play call.
    ToggleScreen(false);
    if (Ads.play)
        Ads.play(AdGroup, AdContent, placement);
    else
        qor::Qor::PlayRewardedVideo(AdGroup, AdContent, placement);
}

void EarnUtilsPopup::AdComplete()
{
    // One outcome per offer: the other event must not pay a second time.
    qor::Qor::AdCompleteEvent = nullptr;
    qor::Qor::AdFailedEvent = nullptr;
    if (_accept)
        _accept(_rewardedAdResponse);
}

// A used count equal to the limit already means nothing is left. Names other than the two boosters
// have no limit here and so never reach the no-more screen.
bool EarnUtilsPopup::AllowanceLeft() const
{
    const auto& stored = Utils::DataManager::GetPersistentData();
    if (_childName == "Hints")
        return stored.adFreeHintsUsed < PersistentData::LevelInfo::AdFreeHints;
    if (_childName == "Shuffles")
        return stored.adFreeShufflesUsed < PersistentData::LevelInfo::AdFreeShuffles;
    return true;
}

void EarnUtilsPopup::AdNotAvailable()
{
    // Read before the button's grant changes the counters.
    const bool allowanceLeft = AllowanceLeft();
    // Runs in both cases: the button either grants from its allowance or dims itself. Only when
    // the allowance was already used up does the popup come back with the no-ad text.
    if (_noAds)
        _noAds();
    ToggleScreen(false);
    if (allowanceLeft)
        return;
    if (headerMessageBg)
    {
        headerMessageBg->SetFontSizeMax(NoMoreHeaderFontSize);
        headerMessageBg->SetText(_headerCopyNoAd);
    }
    if (headerMessage)
        headerMessage->SetText(_headerCopyNoAd);
    if (footerMessage)
        footerMessage->SetText(_footerCopyNoAd);
    // Leaves closing as the only choice. AcceptAd has cleared the decline flag by now, so closing
    // this screen is not tracked as a declined ad.
    if (acceptButton)
        acceptButton->GetObject().SetActive(false);
    ToggleScreen(true);
    // After the toggle: hiding resets the margin, showing keeps it.
    SetBottomMargin(NoMoreBottomMargin);
}

void EarnUtilsPopup::DeclineAd()
{
    if (_trackAdDeclined)
    {
        qor::Qor::Track("Ad_Rewarded_Decline", {{"Location", _childName}});
        _trackAdDeclined = false;
    }
    ToggleScreen(false);
}

// Applies the change locally first, then posts the resulting totals and not the difference. With 5
// hints and a change of -1, SetHints receives 4 and its return value goes into the payload.
engine::Task<void> EarnUtilsPopup::UpdateUserGameInfo(std::int32_t hintChange, std::int32_t shuffleChange,
                                                      UpdateCallback onUpdate)
{
    Payloads::AddLootPayload payload;
    payload.hints = Info::SetHints(Info::GetHints() + hintChange);
    payload.shuffles = Info::SetShuffles(Info::GetShuffles() + shuffleChange);

    std::string answer;
    // Writes into a local of this coroutine, which stays alive while the call is awaited.
    Utils::Communication::ResponseCallback onAnswer = [&answer](const std::string& text) { answer = text; };
    engine::Task<void> post = Utils::Communication::MakeServerCall(
        "POST", LootUrl(Utils::GameEndpoints::AddLoot), engine::json::ToJson(payload), std::move(onAnswer));
    co_await post;

    Responses::AddLootResponse totals;
    // An empty answer and one that cannot be parsed are treated alike, as a failed transaction.
    // Otherwise the server's totals replace the local ones, even where they differ.
    if (!answer.empty() && engine::json::FromJson(answer, totals))
    {
        Info::SetHints(totals.hints_awarded);
        Info::SetShuffles(totals.shuffles_awarded);
        qor::Qor::Log("Transaction - Final Hints: " + std::to_string(Info::GetHints()), qor::Qor::DebugLevel::Debug);
    }
    else
    {
        // The local change was never confirmed: take the server's totals instead (the failed post
        // has already put up the connection error screen; the follow-up raises no second one).
        qor::Qor::Log("Transaction failed; reloading the balances", qor::Qor::DebugLevel::Warning);
        // These do nothing but must not be null: LoadLoot stores a balance only when the matching
        // callback is set.
        UpdateCallback setShuffles = [](int) {};
        UpdateCallback setHints = [](int) {};
        engine::Task<void> reload = LoadLoot(std::move(setShuffles), std::move(setHints), false);
        co_await reload;
    }
    // Reached after success and failure alike, so a caller waiting for the answer is always told.
    // The -1 makes a booster's counter read the balance instead of showing a passed number.
    if (onUpdate)
        onUpdate(-1);
}

engine::Task<void> EarnUtilsPopup::UpdateUserGameInfoFromServer(UpdateCallback onUpdateShuffle,
                                                                UpdateCallback onUpdateHint)
{
    engine::Task<void> load = LoadLoot(std::move(onUpdateShuffle), std::move(onUpdateHint), true);
    co_await load;
}

// Fetches both balances and, for each callback given, stores the balance before passing on the
// value that the setter returns. If the request fails or the answer cannot be read, the balances
// stay as they are and neither callback runs.
engine::Task<void> EarnUtilsPopup::LoadLoot(UpdateCallback onUpdateShuffle, UpdateCallback onUpdateHint,
                                            bool showErrorScreen)
{
    std::string answer;
    Utils::Communication::ResponseCallback onAnswer = [&answer](const std::string& text) { answer = text; };
    Utils::Communication::ResponseCallback onError;
    // A handler that does nothing takes the place of the default error screen; left empty, the
    // call keeps its own handling.
    if (!showErrorScreen)
        onError = [](const std::string&) {};
    engine::Task<void> get = Utils::Communication::MakeServerCall("GET", LootUrl(Utils::GameEndpoints::GetLoot), {},
                                                                  std::move(onAnswer), std::move(onError));
    co_await get;
    Responses::GetLootResponse loot;
    if (answer.empty() || !engine::json::FromJson(answer, loot))
        co_return;
    if (onUpdateShuffle)
        onUpdateShuffle(Info::SetShuffles(loot.shuffles));
    if (onUpdateHint)
        onUpdateHint(Info::SetHints(loot.hints));
}

VOR_REGISTER_STATICS("GameObjects::EarnUtilsPopup", engine::StaticState::Layer::Game,
                     &EarnUtilsPopup::ResetStatics)

} // namespace GameObjects
