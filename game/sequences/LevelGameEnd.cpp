#include "game/sequences/LevelGameEnd.h"

#include "game/data/GameEndInfo.h"
#include "game/lobby/LobbyController.h"
#include "game/sequences/LevelComplete.h"
#include "game/sequences/RewardedAd.h"

#include "framework/core/Qor.h"

#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace AnimationSequences
{

using PersistentData::GameEndInfo;

void LevelGameEnd::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    _entriesPosted = 0;
    _ending = false;
    RemoveHandlers();
    qor::Qor::PrizeEntriesPosted += engine::Bind(this, &LevelGameEnd::OnPrizeEntriesPosted);
    qor::Qor::DailyPrizeSubmissionComplete += engine::Bind(this, &LevelGameEnd::OnDailyPrizeSubmissionComplete);
    qor::Qor::DailyPrizeSwivelClosed += engine::Bind(this, &LevelGameEnd::OnDailyPrizeSwivelClosed);
    ToggleScreen(1, true);
    BindButton(continueBtn.Get(), [this] { PreEndSequence(); });
}

void LevelGameEnd::PreEndSequence()
{
    if (_ending)
        return; // one claim per showing
    _ending = true;
    RemoveHandlers();
    // The daily prize's panel must not call back into a screen that is leaving.
    qor::Qor::DailyPrizeSubmissionComplete = nullptr;
    qor::Qor::DailyPrizeSwivelOpened = nullptr;
    qor::Qor::DailyPrizeSwivelClosed = nullptr;
    BaseAnimationSequence::PreEndSequence();
    // A game end without a prize box has nothing to claim: no request, no reloads.
    if (GameEndInfo::PrizeBoxToken.empty())
    {
        EndSequence();
        return;
    }
    StartTask(GameReward(GameEndInfo::PrizeBoxToken,
                         [this](const Responses::GameRewardResponse* response) { OnGameReward(response); }, true));
}

void LevelGameEnd::OnGameReward(const Responses::GameRewardResponse* response)
{
    if (response)
    {
        GameEndInfo::MaxTokens = response->max_tokens;
        AddToAnimation(levelComplete.Get());
        if (GameEndInfo::MaxTokens)
            RemoveFromAnimation(rewardedAd.Get());
    }
    EndSequence();
}

void LevelGameEnd::Update()
{
    auto* main = mainCanvasGroup.Get();
    if (main && main->BlocksRaycasts())
        if (Controller::LobbyController* lobby = Controller::LobbyController::GetScene())
            lobby->SetAdaStatus(false);
}

void LevelGameEnd::OnDestroy()
{
    RemoveHandlers();
}

void LevelGameEnd::OnPrizeEntriesPosted(std::int32_t entries, std::int32_t /*total*/)
{
    _entriesPosted += entries;
}

void LevelGameEnd::OnDailyPrizeSubmissionComplete() {}

void LevelGameEnd::OnDailyPrizeSwivelClosed() {}

void LevelGameEnd::RemoveHandlers()
{
    qor::Qor::PrizeEntriesPosted -= engine::Bind(this, &LevelGameEnd::OnPrizeEntriesPosted);
    qor::Qor::DailyPrizeSubmissionComplete -= engine::Bind(this, &LevelGameEnd::OnDailyPrizeSubmissionComplete);
    qor::Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &LevelGameEnd::OnDailyPrizeSwivelClosed);
}

} // namespace AnimationSequences
