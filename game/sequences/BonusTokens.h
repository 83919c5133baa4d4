#pragma once

#include "game/sequences/BaseAnimationSequence.h"

namespace AnimationSequences
{

// The bonus-token screen. Nothing queues it; it plays and ends like the collect screen.
class BonusTokens final : public BaseAnimationSequence
{
public:
    engine::Handle<engine::ui::Button> continueBtn;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;
};

} // namespace AnimationSequences
