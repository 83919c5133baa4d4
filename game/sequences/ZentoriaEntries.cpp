#include "game/sequences/ZentoriaEntries.h"

#include "engine/ui/Button.h"

namespace AnimationSequences
{

void ZentoriaEntries::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    HideDailyPrizeFooterWhenLoading();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    ToggleScreen(1, true);
    BindButton(continueBtn.Get(), [this] { PreEndSequence(); });
}

void ZentoriaEntries::PreEndSequence()
{
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

} // namespace AnimationSequences
