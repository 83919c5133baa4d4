#pragma once

#include "game/sequences/BaseAnimationSequence.h"
#include "game/shell/AudioController.h"

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <vector>

namespace GameObjects
{
class ConfettiController;
class DynamicNumberContainer;
class FlyingCoins;
class StarBanner;
} // namespace GameObjects

namespace AnimationSequences
{

// The gift-box bonus-token screen: a closed gift box drops in and shakes, bursts open with confetti,
// and the bonus tokens fly into the balance, which counts up by the bonus awarded while the bonus
// label shows the bonus earned. It plays and ends by itself; it is tracked when it ends.
class BonusTokens final : public BaseAnimationSequence
{
public:
    using Sounds = Controller::AudioController::DailyChallengeSounds;
    static constexpr const char* ClaimedEvent = "Bonus_Tokens_Claimed";

    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<engine::ui::RectTransform> header;
    engine::Handle<engine::ui::RectTransform> counterTitle;
    engine::Handle<engine::ui::CanvasGroup> message;
    engine::Handle<GameObjects::DynamicNumberContainer> totalTokensLabel;
    engine::Handle<GameObjects::DynamicNumberContainer> tokenLabel;
    engine::Handle<GameObjects::FlyingCoins> flyingCoins;
    engine::Handle<engine::ui::RectTransform> closedBox; // carries a canvas group
    engine::Handle<GameObjects::ConfettiController> coinsConfetti;
    engine::Handle<GameObjects::ConfettiController> miscConfetti;
    engine::Handle<engine::ui::CanvasGroup> openBoxFrame;
    engine::Handle<engine::ui::RectTransform> openBoxLid;
    engine::Handle<engine::ui::RectTransform> boxCoins;
    engine::Handle<engine::ui::RectTransform> openBoxLeftRibbon;
    engine::Handle<engine::ui::RectTransform> openBoxRightRibbon;
    engine::Handle<GameObjects::StarBanner> banner;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;
    void PlaySoundEffect(Sounds name);

protected:
    void Start() override;

private:
    // A part's authored pose, put back before every showing.
    struct Pose
    {
        engine::Handle<engine::ui::RectTransform> rect;
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };

    void ResetParts();
    engine::Sequence BoxShake();
    void OpenBox();
    void KillTimelines();

    engine::Vector3 _headerPos;
    engine::Vector3 _counterTitlePos;
    engine::Vector3 _closedBoxPos;
    std::vector<Pose> _openedParts;
    std::int32_t _bonusTokensEarned = 0;
    std::int32_t _bonusTokensAwarded = 0;
    float _tokenBalance = 0;
    engine::Sequence _timeline;
    engine::Sequence _opening;
    engine::Sequence _flight;
};

} // namespace AnimationSequences
