#include "game/sequences/RewardedAd.h"

#include "game/data/GameEndInfo.h"
#include "game/sequences/CollectTokens.h"
#include "game/sequences/InterstitialAd.h"

#include "framework/core/Qor.h"

#include "engine/ui/Button.h"

namespace AnimationSequences
{

using PersistentData::GameEndInfo;

bool RewardedAd::IsSpeedRound()
{
    return GameEndInfo::Type == GameEndInfo::GameType::DailyChallenge;
}

void RewardedAd::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    HideDailyPrizeFooterWhenLoading();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    ToggleScreen(1, true);
    BindButton(acceptBtn.Get(), [this] { AcceptAd(); });
    BindButton(declineBtn.Get(), [this] { DeclineAd(); });
}

void RewardedAd::AcceptAd()
{
    // One choice per showing.
    if (auto* b = acceptBtn.Get())
        b->onClick.RemoveAllListeners();
    if (auto* b = declineBtn.Get())
        b->onClick.RemoveAllListeners();
    qor::Qor::AdCompleteEvent = engine::Bind(this, &RewardedAd::AdComplete);
    qor::Qor::AdFailedEvent = engine::Bind(this, &RewardedAd::AdFailed);
    BaseAnimationSequence::PreEndSequence();
    const std::string placement = IsSpeedRound() ? InterstitialAd::NextPlacement("SpeedRound", "Rewarded")
                                                 : InterstitialAd::NextPlacement("RewardVideoTokens", "Rewarded");
    qor::Qor::PlayRewardedVideo(AdGroup, IsSpeedRound() ? "Challenge" : "Game", placement);
}

void RewardedAd::DeclineAd()
{
    if (auto* b = acceptBtn.Get())
        b->onClick.RemoveAllListeners();
    if (auto* b = declineBtn.Get())
        b->onClick.RemoveAllListeners();
    qor::Qor::DeclineRewardedAd(AdGroup, IsSpeedRound() ? "Challenge" : "Game", true);
    EndSequence();
}

void RewardedAd::AdFailed()
{
    qor::Qor::AdCompleteEvent = nullptr;
    qor::Qor::AdFailedEvent = nullptr;
    EndSequence();
}

void RewardedAd::AdComplete()
{
    qor::Qor::AdCompleteEvent = nullptr;
    qor::Qor::AdFailedEvent = nullptr;
    StartTask(GameReward(GameEndInfo::VideoRewardToken,
                         [this](const Responses::GameRewardResponse* response) { OnGameReward(response); }, false));
}

void RewardedAd::OnGameReward(const Responses::GameRewardResponse* response)
{
    if (response)
    {
        GameEndInfo::TokensBalance = response->previous_balance;
        GameEndInfo::TokensAwarded = response->tokens_awarded;
        GameEndInfo::TokensEarned = response->tokens_earned;
        AddToAnimation(collectTokens.Get());
    }
    EndSequence();
}

} // namespace AnimationSequences
