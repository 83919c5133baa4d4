#pragma once

#include "game/sequences/BaseAnimationSequence.h"

namespace AnimationSequences
{

// The token collect screen, put at the front of the queue by the rewarded-ad step after a paid ad.
// Its collect button ends it.
class CollectTokens final : public BaseAnimationSequence
{
public:
    engine::Handle<engine::ui::Button> continueBtn;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;
};

} // namespace AnimationSequences
