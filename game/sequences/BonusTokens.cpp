#include "game/sequences/BonusTokens.h"

#include "engine/ui/Button.h"

namespace AnimationSequences
{

void BonusTokens::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    ToggleScreen(1, true);
    BindButton(continueBtn.Get(), [this] { PreEndSequence(); });
}

void BonusTokens::PreEndSequence()
{
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

} // namespace AnimationSequences
