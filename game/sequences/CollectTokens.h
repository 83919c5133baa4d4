#pragma once

#include "game/sequences/BaseAnimationSequence.h"
#include "game/shell/AudioController.h"

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Object;
}
namespace GameObjects
{
class ConfettiController;
class DynamicNumberContainer;
class FlyingCoins;
class StarBanner;
} // namespace GameObjects

namespace AnimationSequences
{

// The token collect screen the rewarded-ad step queues after a paid ad: header and flag slide in,
// large stars settle, and coins fly into the balance, which counts up by the tokens awarded while
// the reward label shows the tokens earned. It plays and ends by itself.
class CollectTokens final : public BaseAnimationSequence
{
public:
    using Sounds = Controller::AudioController::Misc;

    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<GameObjects::DynamicNumberContainer> totalTokensLabel;
    engine::Handle<GameObjects::DynamicNumberContainer> tokenLabel;
    engine::Handle<GameObjects::FlyingCoins> flyingCoins;
    engine::Handle<engine::ui::RectTransform> header;
    engine::Handle<engine::ui::RectTransform> bottomFlag;
    std::vector<engine::Handle<engine::ui::RectTransform>> bgStars;
    engine::Handle<GameObjects::ConfettiController> confetti;
    engine::Handle<engine::ui::CanvasGroup> fancyStarsCanvasGroup;
    std::vector<engine::Handle<engine::ui::RectTransform>> fancyStars;
    engine::Handle<engine::Object> starConfetti;
    engine::Handle<GameObjects::StarBanner> starBanner;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;
    void ToggleStarConfetti(bool on);
    void PlaySoundEffect(Sounds name);

protected:
    void Start() override;

private:
    engine::Sequence FancyStars();
    void StartTokenFlight();
    void KillTimelines();

    std::int32_t _tokenBalance = 0;
    std::int32_t _tokensEarned = 0;
    std::int32_t _tokensAwarded = 0;
    engine::Vector3 _headerOgPosition;
    engine::Vector3 _bottomFlagOgPosition;
    // Where each fancy star settles: taken once, so that a showing cut short cannot move it.
    std::vector<engine::Vector3> _fancyStarPositions;
    engine::Sequence _timeline;
    engine::Sequence _flight;
    std::vector<engine::Tween> _starTweens;
};

} // namespace AnimationSequences
