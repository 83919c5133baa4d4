#pragma once

#include "game/sequences/BaseAnimationSequence.h"

namespace AnimationSequences
{

class CollectTokens;

// The rewarded-ad offer. Accept plays a rewarded ad; a completed ad claims the video reward, whose
// answer updates the game-end token figures and puts the token collect screen at the front of the
// queue. Decline, a failed ad and the end of the claim all end the step.
class RewardedAd final : public BaseAnimationSequence
{
public:
    static constexpr const char* AdGroup = "vorbalina_ads_max";

    engine::Handle<CollectTokens> collectTokens;
    engine::Handle<engine::ui::Button> acceptBtn;
    engine::Handle<engine::ui::Button> declineBtn;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void AcceptAd();
    void DeclineAd();
    void AdComplete();
    void AdFailed();

private:
    void OnGameReward(const Responses::GameRewardResponse* response);
    static bool IsSpeedRound();
};

} // namespace AnimationSequences
