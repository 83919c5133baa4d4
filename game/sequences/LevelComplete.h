#pragma once

#include "game/sequences/BaseAnimationSequence.h"

namespace AnimationSequences
{

// The chest-opening screen that follows the level result (the result screen puts it at the front
// of the queue). Its continue button ends it.
class LevelComplete final : public BaseAnimationSequence
{
public:
    engine::Handle<engine::ui::Button> continueBtn;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;
};

} // namespace AnimationSequences
