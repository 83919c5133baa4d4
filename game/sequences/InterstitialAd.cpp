/*
 * Plays the ads that follow a finished game and then ends the step. `Init` splits by game type: a
 * speed round first waits for the processing overlay and goes through `ProcessingTokensComplete`,
 * while another game goes to `PlayAd` at once. `PlayAd` hooks the framework's static ad events
 * before it asks for a video, and both outcomes lead to `AdComplete`, the one place here that
 * calls `EndSequence`. The game type, the games played and the ad plan are read from the static
 * `GameEndInfo`, so they must be set before this step starts.
 */
#include "game/sequences/InterstitialAd.h"

#include "game/data/DataManager.h"
#include "game/data/GameEndInfo.h"
#include "game/lobby/LobbyController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/widgets/ProcessingTokensController.h"

#include "framework/account/UserFlow.h"
#include "framework/core/Qor.h"
#include "framework/records/UserStatusResponse.h"

#include <climits>

namespace AnimationSequences
{

using PersistentData::GameEndInfo;

void InterstitialAd::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    HideDailyPrizeFooterWhenLoading();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    ToggleScreen(1, true);
    if (GameEndInfo::Type == GameEndInfo::GameType::DailyChallenge)
    {
        // The entries-processing overlay plays with the game scenes' reader components off.
        Controller::QorFrameworkController::pauseGameAda.Invoke(true);
        GameObjects::ProcessingTokensController* overlay = processingTokens.Get();
        if (!overlay)
        {
            // With no overlay there is no completion callback to switch the reader components back
            // on, so it happens here.
            Controller::QorFrameworkController::pauseGameAda.Invoke(false);
            ProcessingTokensComplete();
            return;
        }
        engine::Sequence processing = overlay->PlayAnimation();
        // The overlay may finish after this step is gone. The reader components are switched back
        // on in either case; the step goes on only if it still exists.
        engine::Handle<InterstitialAd> self(this);
        processing.OnComplete([self] {
            Controller::QorFrameworkController::pauseGameAda.Invoke(false);
            if (InterstitialAd* step = self.Get())
                step->ProcessingTokensComplete();
        });
        return;
    }
    BaseAnimationSequence::PreEndSequence();
    if (GameObjects::ProcessingTokensController* overlay = processingTokens.Get())
        overlay->ResetScreen();
    PlayAd();
}

void InterstitialAd::ProcessingTokensComplete()
{
    if (GameEndInfo::DailyChallengeShowInterstitialAd)
        PlayAd();
    else
        AdComplete();
}

std::string InterstitialAd::NextPlacement(const std::string& location, const std::string& adType)
{
    auto& stored = Utils::DataManager::GetPersistentData();
    const std::int32_t count = stored.adPlacementData.GetCount(location, adType);
    // The count is saved before the ad is requested, so an ad that then fails has used its number
    // too.
    Utils::DataManager::SavePersistentData(stored);
    return location + "_" + adType + "_" + std::to_string(count);
}

void InterstitialAd::PlayAd()
{
    qor::Qor::AdCompleteEvent = engine::Bind(this, &InterstitialAd::AdComplete);
    qor::Qor::AdFailedEvent = engine::Bind(this, &InterstitialAd::AdComplete);
    if (GameEndInfo::Type == GameEndInfo::GameType::DailyChallenge)
    {
        const std::string placement = NextPlacement("SpeedRound", "Interstitial");
        qor::Qor::PlayInterstitialVideo(AdGroup, "Challenge", GetSpeedRoundInterstitialAdsToPlay(), placement);
    }
    else
    {
        const std::string placement = NextPlacement("LevelGame", "Interstitial");
        qor::Qor::PlayInterstitialVideo(AdGroup, "Game", 1, placement);
    }
}

void InterstitialAd::AdComplete()
{
    const Controller::LobbyController* lobby = Controller::LobbyController::GetScene();
    if (lobby && lobby->GetConfigs().app_params.requestPushPermissions)
        qor::Qor::RequestPermissions();
    // The handlers point at this step, so they are dropped before it ends and a late ad outcome
    // cannot end it again.
    qor::Qor::AdCompleteEvent = nullptr;
    qor::Qor::AdFailedEvent = nullptr;
    EndSequence();
}

std::int32_t InterstitialAd::GetSpeedRoundInterstitialAdsToPlay()
{
    // Day 0 until the framework has a user status.
    const auto status = qor::UserFlow::UserStatusResponse;
    int day = status ? status->days_since_first_activity : 0;
    // A negative day count is treated as later than the plan's days, which selects the entry with
    // the highest day.
    if (day < 0)
        day = INT_MAX;

    const auto& plan = GameEndInfo::SpeedRoundAdRanges;
    const Responses::SpeedRoundAdRange* chosen = nullptr;
    for (const auto& range : plan)
        if (range.day == day)
        {
            chosen = &range;
            break;
        }
    // With plan days 0, 3 and 7, day 5 takes the entry for day 3. If the days start at 2, day 0
    // finds nothing below and takes the first entry in list order.
    if (!chosen)
    {
        // The closest day below; of several entries for that day the first.
        for (const auto& range : plan)
            if (range.day < day && (!chosen || range.day > chosen->day))
                chosen = &range;
    }
    if (!chosen && !plan.empty())
        chosen = &plan.front();

    // Both ends of a range count and the first match wins. With 1-3 giving 1 ad and 4-9 giving 2,
    // the 4th game plays 2; a 10th game matches nothing and plays 0.
    std::int32_t result = 0;
    if (chosen)
        for (const auto& entry : chosen->ranges)
            if (entry.rangeStart <= GameEndInfo::GamesPlayed && GameEndInfo::GamesPlayed <= entry.rangeEnd)
            {
                result = entry.interstitialAdsToPlay;
                break;
            }

    qor::Qor::Log("Speed Round Interstitial Ad - Day: " + std::to_string(day) + " - GamesPlayed: " +
                      std::to_string(GameEndInfo::GamesPlayed) + " - AdsToPlay: " + std::to_string(result),
                  qor::Qor::DebugLevel::Debug);
    return result;
}

} // namespace AnimationSequences
