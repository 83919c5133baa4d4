/*
 * Plays a single message's two seconds as one sequence: the text drops in from three times its
 * size, confetti sprays, the copy is spoken, and both text and confetti go away. ResetScreen ends
 * each run and also prepares the first, at Start.
 */
#include "game/level/ThemeWordMessage.h"

#include "game/widgets/ConfettiController.h"

#include "framework/core/Qor.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace LevelComponents
{

void ThemeWordMessage::Start()
{
    ResetScreen();
    if (confetti)
        confetti->SetAttributes(0.6f, 0.0f, 0.1f, engine::Ease::InOutBack);
}

void ThemeWordMessage::ResetScreen()
{
    _seq.Kill();
    _seq = {};
    if (messageRect)
        messageRect->SetLocalScale(engine::Vector3::Zero());
}

void ThemeWordMessage::ShowMessage()
{
    // A repeated call drops the running sequence, so its reset can't cut the new one short.
    _seq.Kill();
    _seq = engine::Tweens::CreateSequence();
    _seq.SetTarget(this);
    _seq.Pause();
    if (messageRect)
    {
        messageRect->SetLocalScale(engine::Vector3{3, 3, 3});
        _seq.Insert(0.0f, engine::Tweens::Scale(*messageRect, 1.0f, 0.6f).SetEase(engine::Ease::OutBounce));
        // The drop-in ends at 0.6 and the text rests until 0.9; it is gone by 1.5, half a second
        // before the reset.
        _seq.Insert(0.9f, engine::Tweens::Scale(*messageRect, 0.0f, 0.6f).SetEase(engine::Ease::InBack));
    }
    _seq.InsertCallback(0.0f, [this] {
        if (confetti)
            confetti->Spray(false);
    });
    _seq.InsertCallback(0.1f, [this] { qor::Qor::SpeakText(copy); });
    _seq.InsertCallback(0.9f, [this] {
        if (confetti)
            confetti->Collapse();
    });
    _seq.InsertCallback(Length, [this] { ResetScreen(); });
    _seq.Play();
}

} // namespace LevelComponents
