#pragma once

#include "game/sequences/BaseAnimationSequence.h"
#include "game/shell/AudioController.h"

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <vector>

namespace engine::access
{
class AccessibleLabel;
}
namespace Ads
{
class RewardedAdOffer;
}
namespace GameObjects
{
class ConfettiController;
class DynamicNumberContainer;
class StarBanner;
} // namespace GameObjects

namespace AnimationSequences
{

class CollectTokens;

// The rewarded-ad step: the token balance drops in under a header and the offer panel asks whether
// to watch an ad for bonus tokens. Accepting plays a rewarded ad; a finished ad claims the video
// reward, whose answer updates the game-end token figures and puts the token collect screen at the
// front of the queue. Decline, a failed ad and the end of the claim each end the step.
class RewardedAd final : public BaseAnimationSequence
{
public:
    static constexpr const char* AdGroup = "vorbalina_ads_max";
    using Sounds = Controller::AudioController::Misc;

    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<GameObjects::DynamicNumberContainer> totalTokensLabel;
    engine::Handle<engine::ui::RectTransform> header;
    engine::Handle<GameObjects::ConfettiController> confetti;
    engine::Handle<Ads::RewardedAdOffer> rewardedAdScreen;
    engine::Handle<CollectTokens> collectTokens;
    engine::Handle<GameObjects::StarBanner> starBanner;
    std::vector<Controller::AudioController::ClipPtr> audioClips;
    // What the screen reader reads first on this screen.
    engine::Handle<engine::access::AccessibleLabel> titleLabelAda;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    // The offer panel's choices.
    void AcceptAd();
    void DeclineAd();
    // The ad manager's outcomes.
    void AdComplete();
    void AdFailed();
    void OnGameReward(const Responses::GameRewardResponse* response);
    void PlaySoundEffect(Sounds name);

protected:
    void Start() override;

private:
    static bool IsSpeedRound();
    static const char* AdContent();

    engine::Vector3 _headerOgPosition;
    engine::Sequence _timeline;
};

} // namespace AnimationSequences
