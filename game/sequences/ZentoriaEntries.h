#pragma once

#include "game/sequences/BaseAnimationSequence.h"

namespace AnimationSequences
{

// The top-prize award screen, put at the front of the queue after a successful entry claim.
// Prepare (run by the offer's InitData) resets it for the coming showing; its button ends it.
class ZentoriaEntries final : public BaseAnimationSequence
{
public:
    engine::Handle<engine::ui::Button> continueBtn;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;
    void Prepare() { _prepared = true; }
    bool Prepared() const { return _prepared; }

private:
    bool _prepared = false;
};

} // namespace AnimationSequences
