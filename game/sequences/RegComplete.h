#pragma once

#include "game/sequences/BaseAnimationSequence.h"

namespace GameObjects
{
class ConfettiController;
}

namespace AnimationSequences
{

// The registration-complete screen: confetti and a play-now button that ends it. Queued by the
// token-cap notice and by the top-prize registration prompt after an upgrade.
class RegComplete final : public BaseAnimationSequence
{
public:
    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<GameObjects::ConfettiController> confetti;
    engine::Handle<engine::ui::Button> playNowBtn;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;

    // The screen's own layout under its object (the game scenes build it so).
    void BuildLayout();

protected:
    void Start() override;
};

} // namespace AnimationSequences
