/*
 * Runs what the game scenes share: fades, the banner ad, the result payload and the chain of end
 * screens. GameEnd reads the outcome from GameEndInfo, moves LevelInfo on and fills the Animations
 * queue. PlayAnimation then takes one screen at a time, and each screen's finish callback calls it
 * again until the queue is empty and GameEndFinished returns to the lobby. Leaving raises
 * _queueRun, which makes the finish callback of an abandoned queue do nothing.
 */
#include "game/level/BaseGameController.h"

#include "game/data/DataManager.h"
#include "game/data/GameEndInfo.h"
#include "game/data/LevelInfo.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/lobby/LobbyController.h"
#include "game/sequences/BaseAnimationSequence.h"
#include "game/sequences/DailyChallengeGameEnd.h"
#include "game/sequences/InterstitialAd.h"
#include "game/sequences/LevelComplete.h"
#include "game/sequences/RewardedAd.h"
#include "game/sequences/TokenCap.h"
#include "game/sequences/Zentoria.h"
#include "game/shell/AudioController.h"
#include "game/shell/LoaderController.h"
#include "game/shell/QorFrameworkController.h"

#include "framework/core/Qor.h"
#include "framework/core/Tracker.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace Controller
{

using PersistentData::GameEndInfo;
using PersistentData::LevelInfo;

namespace
{
bool Contains(const std::vector<std::int32_t>& list, std::int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
// Both ends belong to the range: 5 to 8 matches levels 5 and 8, but not 9.
bool InRange(const Responses::LevelAdRange& range, std::int32_t level)
{
    return range.rangeStart <= level && level <= range.rangeEnd;
}
bool ScreenReaderActive()
{
    return engine::access::ScreenReader::Instance().IsEnabled();
}
} // namespace

BaseGameController::~BaseGameController() = default;

// Leaves the scene invisible and deaf to input until LoadScene or DisplayScene shows it.
void BaseGameController::Start()
{
    SceneLoaded = false;
    if (auto* group = canvasGroup.Get())
    {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    // The flag keeps a second Start from binding the handlers twice, which would run them twice
    // per event.
    if (!_subscribed)
    {
        _subscribed = true;
        QorFrameworkController::sceneChange += engine::Bind(this, &BaseGameController::HandleSceneChange);
        QorFrameworkController::pauseGameAda += engine::Bind(this, &BaseGameController::HandleAdaPause);
    }
    if (showBannerAd)
    {
        qor::Qor::ShowBannerAd(BannerAdGroup,
                               GameEndInfo::Type == GameEndInfo::GameType::DailyChallenge ? "Challenge" : "Game");
        PlaceGamePlayArea();
    }
}

void BaseGameController::OnDestroy()
{
    // The host's events outlive the scene objects: leave no handler bound to a dead controller.
    if (_subscribed)
    {
        QorFrameworkController::sceneChange -= engine::Bind(this, &BaseGameController::HandleSceneChange);
        QorFrameworkController::pauseGameAda -= engine::Bind(this, &BaseGameController::HandleAdaPause);
        _subscribed = false;
    }
}

void BaseGameController::PlaceGamePlayArea()
{
    auto* area = gamePlayContainer.Get();
    auto* canvas = visualsCanvas.Get();
    if (!area || !canvas)
        return;
    auto* scaler = canvas->GetObject().GetComponent<engine::ui::CanvasScaler>();
    // With a reference width of 1080, a scale of 2 and no padding, y becomes (1080 - 100) *
    // 0.15625 = 153.125.
    const float r = scaler ? scaler->ReferenceResolution().x : 0.0f;
    float s = canvas->ScaleFactor();
    // Written as a negation so that a NaN scale is replaced as well.
    if (!(s > 0))
        s = 1; // a canvas not yet scaled: never divide by zero
    const float y = (r - 200.0f / s) * 0.15625f + gamePlayBottomPadding;
    area->SetAnchoredPosition({0, y});
}

// Fades the whole scene, one fade at a time. Starting a new one first brings the old one to its
// end, callback included, so no follow-up step is lost.
void BaseGameController::Fade(float alpha, float seconds, std::function<void()> onComplete)
{
    // A fade still running ends first (a pending hide still resets the scene).
    if (_fade.IsActive())
        _fade.Complete(true);
    auto* group = canvasGroup.Get();
    // Without a group there is nothing to fade, but the follow-up still runs, at once.
    if (!group)
    {
        if (onComplete)
            onComplete();
        return;
    }
    _fade = engine::ui::UiTweens::Fade(*group, alpha, seconds);
    if (onComplete)
        _fade.OnComplete(std::move(onComplete));
}

void BaseGameController::InitScene()
{
    SceneLoaded = false;
}

// Shows the scene without a fade. A running fade is ended first, or it would go on changing the
// alpha set here.
void BaseGameController::DisplayScene()
{
    if (_fade.IsActive())
        _fade.Complete(true);
    if (auto* group = canvasGroup.Get())
    {
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
    }
}

// Fades the scene in over one second. Input is accepted from the start of the fade, while the
// promo prompts wait for its end.
void BaseGameController::LoadScene()
{
    if (auto* loader = LoaderController::GetLoader())
    {
        if (QorFrameworkController* host = QorFrameworkController::GetFramework())
            host->HideUniNav(1.0f);
        loader->HideLoader();
    }
    if (auto* group = canvasGroup.Get())
        group->SetBlocksRaycasts(true);
    // BackToLobby leaves the content at alpha 0; without this line the scene would return with its
    // content still hidden.
    if (auto* content = contentCanvasGroup.Get())
        content->SetAlpha(1);
    Fade(1.0f, 1.0f, [] {
        // Looked up when the fade ends, not captured before it, because the host may have changed
        // or gone by then.
        if (QorFrameworkController* host = QorFrameworkController::GetFramework())
            host->StartTask(host->DisplayPromoPrompts());
    });
}

void BaseGameController::HideScene()
{
    // Input stops at once, so nothing can be tapped while the scene fades.
    if (auto* group = canvasGroup.Get())
        group->SetBlocksRaycasts(false);
    // The controller may be destroyed during the fade; the handle then yields null and the reset
    // is skipped.
    engine::Handle<BaseGameController> self(this);
    Fade(0.0f, 1.0f, [self] {
        if (auto* s = self.Get())
            s->InitScene();
    });
}

// Reached early when the player leaves, or through GameEndFinished after the last screen. If a
// screen holds run 3 and the counter is now 4, its finish callback no longer starts the next
// screen.
void BaseGameController::BackToLobby()
{
    // Leaving drops what is left of the end screens.
    ++_queueRun;
    Animations.clear();
    _currentAnimation = nullptr;
    qor::Qor::HideBannerAd(BannerAdGroup);
    // Hides the content immediately, while the scene around it takes a second to fade.
    if (auto* content = contentCanvasGroup.Get())
        content->SetAlpha(0);
    if (engine::Object* container = letterContainer.Get())
        if (auto* wheel = container->GetComponent<LetterContainerController>())
            wheel->ClearBoard();
    HideScene();
    if (LobbyController* lobby = LobbyController::GetScene())
        lobby->LoadScene();
}

// Prepares the payload for the finished puzzle without sending it, then lets one frame pass.
engine::Task<void> BaseGameController::LevelComplete()
{
    auto* header = headerInfoDisplay.Get();
    GameEndInfo::Score = header ? header->Points : 0;

    // Starts from a fresh payload so that nothing of an earlier puzzle is carried over.
    Payload = Payloads::GameEndPayload{};
    Payload.code = Code;
    Payload.score = GameEndInfo::Score;
    Payload.autoclaim = false;
    Payload.words = WordsFound;
    // Unset campaign fields go out as empty texts.
    using Campaign = qor::Tracker::EmailHubCampaignInfo;
    const Campaign& campaign = qor::Tracker::emailHubCampaignInfo;
    Payload.email_campaign_id = Campaign::TextOf(campaign.EmailCampaignId);
    Payload.email_message_id = Campaign::TextOf(campaign.EmailMessageId);
    Payload.email_module_id = Campaign::TextOf(campaign.EmailModuleId);
    Payload.email_package_id = Campaign::TextOf(campaign.EmailPackageId);
    Payload.email_vendor_id = Campaign::TextOf(campaign.EmailVendorId);
    // Reset only after the copy into the payload, so that the next puzzle counts from zero.
    WordsFound = 0;
    co_await engine::NextFrame{};
}

void BaseGameController::GameEndFinished()
{
    BackToLobby();
}

bool BaseGameController::TopPrizeOfferDue(const std::string& zentoriaOfferDate)
{
    if (zentoriaOfferDate.empty())
        return true;
    const auto offered = engine::Culture::Current().TryParseDateTime(zentoriaOfferDate);
    if (!offered)
        return true; // an unreadable date never locks the offer away
    // Compares dates without their time: an offer dated 1 June is held back on 1 June (0 days) and
    // due on 2 June (1 day). A date still to come gives a negative number and is held back too.
    const double days = (engine::DateTime::Today() - offered->Date()).TotalDays();
    return days >= 1.0;
}

// Skips a null screen, so an end screen that is not set drops out of the sequence. The same screen
// may be queued more than once.
void BaseGameController::Enqueue(Screen* screen)
{
    if (screen)
        Animations.emplace_back(screen);
}

// Queues the end screens in the order they will play, then starts the first. The order of the
// steps matters, as the ad checks need the level and puzzle from before the level step.
void BaseGameController::GameEnd()
{
    qor::Qor::HideBannerAd(BannerAdGroup);
    if (auto* audio = AudioController::GetInstance())
        audio->PauseBg();
    auto& stored = Utils::DataManager::GetPersistentData();
    const bool speedRound = GameEndInfo::Type == GameEndInfo::GameType::DailyChallenge;
    const bool level = GameEndInfo::Type == GameEndInfo::GameType::Level;
    // With a screen reader on, no interstitial is queued; the rewarded offer is still possible.
    const bool reader = ScreenReaderActive();

    // 1. Result screens.
    if (speedRound)
    {
        // True when entries were awarded or one kind of token was paid in full: 50 of 50 counts,
        // while 50 of 80 and 0 of 0 do not.
        const bool earned = GameEndInfo::EntriesAwarded > 0 ||
                            (GameEndInfo::TokensAwarded > 0 && GameEndInfo::TokensAwarded == GameEndInfo::TokensEarned) ||
                            (GameEndInfo::BonusTokensAwarded > 0 &&
                             GameEndInfo::BonusTokensAwarded == GameEndInfo::BonusTokensEarned) ||
                            (GameEndInfo::WordBonusTokensAwarded > 0 &&
                             GameEndInfo::WordBonusTokensAwarded == GameEndInfo::WordBonusTokensEarned);
        if (earned)
        {
            if (auto* result = dailyChallengeGameEnd.Get())
            {
                auto* header = headerInfoDisplay.Get();
                result->InitializeWordCounter(header ? header->GetWordsString() : std::string());
            }
            Enqueue(dailyChallengeGameEnd.Get());
            if (!reader)
                Enqueue(interstitialAd.Get());
            // The result screen is queued a second time, so it plays before and after the
            // interstitial, or twice in a row with a screen reader.
            Enqueue(dailyChallengeGameEnd.Get());
        }
        else if (!reader)
        {
            Enqueue(interstitialAd.Get());
        }
    }
    else
    {
        Enqueue(updatedLevelGameEnd.Get());
    }

    // 2. Token cap.
    const std::string today = engine::Culture::Current().Format(engine::DateTime::Now(), "d");
    // The day is compared as text in the current culture's short format. The notice needs a
    // shortfall, for example 20 tokens awarded of 50 earned.
    if (stored.maxTokenShownDate != today && GameEndInfo::TokensAwarded < GameEndInfo::TokensEarned)
        Enqueue(tokenCap.Get());

    // 3. Level and puzzle before the step.
    const std::int32_t previousLevel = LevelInfo::CurrentLevel;
    // After puzzle 10 of level 4, LevelInfo already says level 5, puzzle 1, but the ad ranges must
    // be matched with 4 and 10.
    const std::int32_t previousPuzzle = LevelInfo::CurrentUserPuzzle;

    // 4. Level step: ten puzzles a level, whatever the level holds.
    if (level)
    {
        if (previousPuzzle == 10)
        {
            LevelInfo::CurrentLevel += 1;
            LevelInfo::CurrentUserPuzzle = 1;
        }
        else
        {
            LevelInfo::CurrentUserPuzzle += 1;
        }
    }

    // 5. Top-prize offer.
    if (TopPrizeOfferDue(stored.zentoriaOfferDate) && GameEndInfo::OfferZentoria &&
        !GameEndInfo::FirstGameplayToken.empty())
    {
        if (auto* offer = zentoria.Get())
        {
            // The offer gets its data before it is queued, so it is ready when its turn comes.
            offer->InitData();
            Enqueue(offer);
        }
    }

    // 6. Interstitials after a level, one per matching ad range.
    if (level && !reader)
        for (const auto& range : GameEndInfo::LevelAdRanges)
            if (InRange(range, previousLevel) && Contains(range.interstitialAds, previousPuzzle))
                Enqueue(interstitialAd.Get());

    // 7. Rewarded offer.
    if (!GameEndInfo::VideoRewardToken.empty() && !GameEndInfo::MaxTokens)
    {
        engine::Log::Info("Checking Rewarded Ad");
        // A speed round can qualify by its own flag. Failing that, the ad ranges decide, for speed
        // rounds as well as levels, and one match is enough.
        bool eligible = speedRound && GameEndInfo::DailyChallengeShowRewardedAd;
        for (const auto& range : GameEndInfo::LevelAdRanges)
            if (!eligible && InRange(range, previousLevel) && Contains(range.rewardedAds, previousPuzzle))
                eligible = true;
        if (eligible)
        {
            engine::Log::Info("Rewarded Ad Found");
            // Asked only once the player is eligible; a result below 1 leaves the offer out.
            const int available =
                qor::Qor::GetNextRewardedVideo(RewardedAdGroup, speedRound ? "Challenge" : "Game", true, false);
            if (available >= 1)
            {
                engine::Log::Info("Rewarded Ad Added");
                Enqueue(rewardedAd.Get());
            }
            else
            {
                engine::Log::Info("Rewarded Ad Not Added");
            }
        }
    }

    // 8. The lobby reloads in the background while the screens play.
    if (LobbyController* lobby = LobbyController::GetScene())
        lobby->InitScene(false, true);

    // With an empty queue this goes straight to GameEndFinished, so a game without end screens
    // still returns to the lobby.
    PlayAnimation();
}

void BaseGameController::PlayAnimation()
{
    while (!Animations.empty() && !Animations.front().Get())
        Animations.pop_front(); // a screen destroyed while queued
    if (Animations.empty())
    {
        _currentAnimation = nullptr;
        GameEndFinished();
        return;
    }
    Screen* next = Animations.front().Get();
    // Taken out before Init, so that a screen which finishes or changes the queue during Init
    // works on the remaining entries only.
    Animations.pop_front();
    _currentAnimation = next;

    engine::Handle<BaseGameController> self(this);
    const std::uint32_t run = _queueRun;
    next->Init(
        [self, run] {
            // Continues only if the controller still exists and the queue has not been abandoned
            // since this screen started.
            if (auto* s = self.Get(); s && s->_queueRun == run)
                s->PlayAnimation();
        },
        [self](Screen* anim) {
            if (auto* s = self.Get())
                s->AddToQueue(anim);
        },
        [self](Screen* anim) {
            if (auto* s = self.Get())
                s->RemoveFromQueue(anim);
        });
}

// Puts the screen at the front, so it plays next: adding A to B, C gives A, B, C. Of two screens
// added in a row, the later one plays first.
void BaseGameController::AddToQueue(Screen* anim)
{
    if (anim)
        Animations.emplace_front(anim);
}

void BaseGameController::RemoveFromQueue(Screen* anim)
{
    // Removes each waiting entry of the screen, both of them if it was queued twice. The screen
    // now playing has already left the queue and is not stopped.
    std::erase_if(Animations, [anim](const engine::Handle<Screen>& entry) { return entry.Get() == anim; });
}

// Keeps the accessibility components on only while this controller's own scene is the current one.
void BaseGameController::HandleSceneChange(VorbalinaScenes scene)
{
    engine::Log::Info("Base Scene Change: " + engine::EnumName(scene));
    if (scene == sceneType)
        TurnOnAdaComponents();
    else
        TurnOffAdaComponents();
}

void BaseGameController::HandleAdaPause(bool adaStatus)
{
    if (adaStatus)
    {
        TurnOffAdaComponents();
        return;
    }
    // When the pause ends, the host's current scene decides, since it may have changed meanwhile;
    // with no host it counts as None.
    const QorFrameworkController* host = QorFrameworkController::GetFramework();
    const VorbalinaScenes current = host ? host->CurrentScene : VorbalinaScenes::None;
    if (current == sceneType)
        TurnOnAdaComponents();
}

} // namespace Controller
