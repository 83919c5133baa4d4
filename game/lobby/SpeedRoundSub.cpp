/*
 * Drives the timeline panel of the day's speed rounds. Init passes the rounds to the container,
 * which builds the marks and works out the next start, and then copies that start into the panel's
 * label. The activation animation asks the same container for its next icon, so it needs an
 * earlier Init to have a mark to light up. Visibility is held entirely in the canvas group.
 */
#include "game/lobby/SpeedRoundSub.h"

#include "game/level/LevelSound.h"
#include "game/lobby/SpeedRoundSubContainer.h"
#include "game/lobby/SpeedRoundSubIcon.h"
#include "game/widgets/ConfettiController.h"

#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace LobbyComponents
{

using engine::Ease;
using engine::Tweens;

void SpeedRoundSub::Init(const std::vector<Objects::UserSpeedRoundData>& speedRounds)
{
    auto* container = speedRoundSubContainer.Get();
    if (!container)
        return;
    container->Init(speedRounds);
    std::string time = container->GetNextRoundStartTime();
    std::replace(time.begin(), time.end(), '\n', ' ');
    if (auto* label = speedRoundSubTime.Get())
        label->SetText(time);
}

// Builds the opening animation on one time axis: the mark lights up from 0, the lock shrinks from
// 0.4 to 0.7, and the clock swells at 0.5, settles by 0.75 and then shakes. Missing parts are left
// out.
engine::Sequence SpeedRoundSub::PlaySpeedRoundActiveAnimation()
{
    engine::Sequence seq = Tweens::CreateSequence();
    seq.SetTarget(this);
    auto* container = speedRoundSubContainer.Get();
    if (SpeedRoundSubIcon* next = container ? container->GetNextRoundIcon() : nullptr)
    {
        // This sound plays while the sequence is being built; the clock's sound is a callback and
        // waits for its moment at 0.5 seconds.
        PlaySoundEffect(LobbySounds::SpeedRoundSubActivate);
        seq.Insert(0, next->ActivateIcon());
    }
    if (auto* lock = lockRect.Get())
        seq.Insert(0.4f, Tweens::Scale(*lock, 0.0f, 0.3f).SetEase(Ease::InOutBack));
    seq.InsertCallback(0.5f, [this] { PlaySoundEffect(LobbySounds::SpeedRoundSubClockActivate); });
    if (auto* clock = clockRect.Get())
    {
        seq.Insert(0.5f, Tweens::Scale(*clock, 1.25f, 0.1f).SetEase(Ease::OutQuint));
        seq.Insert(0.6f, Tweens::Scale(*clock, 1.0f, 0.15f).SetEase(Ease::OutBack));
        // Appended steps follow the latest end so far, 0.75, so five turns of 0.1 seconds finish
        // at 1.25. The last angle, 0, sets the clock upright again.
        for (float angle : {-15.0f, 15.0f, -15.0f, 15.0f, 0.0f})
            seq.Append(Tweens::LocalRotate(*clock, {0, 0, angle}, 0.1f));
    }
    return seq;
}

void SpeedRoundSub::ShowSpeedRoundSub()
{
    if (auto* canvas = speedRoundSubCanvas.Get())
    {
        canvas->SetAlpha(1);
        canvas->SetBlocksRaycasts(true);
    }
}

void SpeedRoundSub::HideSpeedRoundSub()
{
    if (auto* canvas = speedRoundSubCanvas.Get())
    {
        // Both settings go together: with alpha alone at 0, the unseen panel would still catch
        // taps meant for what lies behind it.
        canvas->SetAlpha(0);
        canvas->SetBlocksRaycasts(false);
    }
}

bool SpeedRoundSub::VisibilityStatus() const
{
    const auto* canvas = speedRoundSubCanvas.Get();
    // A panel in the middle of a fade counts as visible.
    return canvas && canvas->Alpha() > 0;
}

void SpeedRoundSub::PopConfetti()
{
    if (auto* confetti = speedRoundSubConfetti.Get())
        confetti->Spray(false);
}

engine::DateTime SpeedRoundSub::GetNextSpeedRoundStartDate() const
{
    const auto* container = speedRoundSubContainer.Get();
    return container ? container->GetNextRoundStartDate() : engine::DateTime();
}

void SpeedRoundSub::PlaySoundEffect(LobbySounds sound)
{
    LevelComponents::PlayListedSound(audioClips, sound);
}

} // namespace LobbyComponents
