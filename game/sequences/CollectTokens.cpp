#include "game/sequences/CollectTokens.h"

#include "engine/ui/Button.h"

namespace AnimationSequences
{

void CollectTokens::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    ToggleScreen(1, true);
    BindButton(continueBtn.Get(), [this] { PreEndSequence(); });
}

void CollectTokens::PreEndSequence()
{
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

} // namespace AnimationSequences
