/*
 * Builds a fixed-length overlay animation: a sound at the start, a frame fade, then header and
 * footer popping together while a phrase is spoken. PlayAnimation first hides the frame and
 * header, then gathers everything in one sequence targeted at the component and returns it for the
 * caller to wait on. Parts with an empty handle are left out without shortening the sequence.
 */
#include "game/widgets/ProcessingTokensController.h"

#include "framework/core/Qor.h"

#include "engine/core/Enum.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

using Sounds = Controller::AudioController::DailyChallengeSounds;

void ProcessingTokensController::ResetScreen()
{
    if (auto* group = frameCanvasGroup.Get())
        group->SetAlpha(0);
    if (auto* header = headerRect.Get())
        header->SetLocalScale({0, 0, 0});
}

engine::Sequence ProcessingTokensController::PlayAnimation()
{
    ResetScreen();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    sequence.InsertCallback(0, [this] { PlaySoundEffect(Sounds::ProcessingTokensTransition); });
    if (auto* group = frameCanvasGroup.Get())
        sequence.Insert(0.1f, engine::ui::UiTweens::Fade(*group, 1, 0.2f));
    for (engine::ui::RectTransform* rect : {headerRect.Get(), footerRect.Get()})
        if (rect)
        {
            engine::Tween pop = engine::Tweens::Scale(*rect, 1, 0.25f);
            pop.SetEase(engine::Ease::OutBack);
            sequence.Insert(0.5f, pop);
        }
    sequence.InsertCallback(0.5f, [] { qor::Qor::SpeakText(SpokenText); });
    // The hold runs from the end of the pops; an empty layout still waits the whole length.
    sequence.AppendInterval(AnimationLength - 0.75f);
    // With both pops absent, the parts before the hold end earlier than 0.75 s, so the 3 s hold
    // alone falls short of 3.75 s and the remainder is added here.
    if (sequence.Duration() < AnimationLength)
        sequence.AppendInterval(AnimationLength - sequence.Duration());
    return sequence;
}

void ProcessingTokensController::PlaySoundEffect(Sounds clipName)
{
    Controller::AudioController::PlayNamedEffect(audioClips, clipName);
}

} // namespace GameObjects
