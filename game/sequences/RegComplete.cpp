#include "game/sequences/RegComplete.h"

#include "engine/ui/Button.h"

namespace AnimationSequences
{

void RegComplete::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    HideDailyPrizeFooterWhenLoading();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    ToggleScreen(1, true);
    BindButton(continueBtn.Get(), [this] { PreEndSequence(); });
}

void RegComplete::PreEndSequence()
{
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

} // namespace AnimationSequences
