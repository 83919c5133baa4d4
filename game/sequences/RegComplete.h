#pragma once

#include "game/sequences/BaseAnimationSequence.h"

namespace AnimationSequences
{

// The registration-complete screen: queued by the token-cap notice and by the top-prize
// registration prompt; its play-now button ends it.
class RegComplete final : public BaseAnimationSequence
{
public:
    engine::Handle<engine::ui::Button> continueBtn;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;
};

} // namespace AnimationSequences
