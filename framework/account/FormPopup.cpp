/*
 * Runs the opening and closing animation of a popup and destroys its object once closing ends.
 * Start wires the button and collapses the frame, Open fades and then scales in, and ClosePopup
 * plays the two steps in reverse. Both sequences have the popup as their target, which lets
 * closing cancel an opening that is still running.
 */
#include "framework/account/FormPopup.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects::Controllers::Registration
{

void FormPopup::Start()
{
    if (engine::ui::Button* button = xBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Bind(this, &FormPopup::ClosePopup));
    }
    if (engine::Transform* frame = popupFrame.Get())
        frame->SetLocalScale({0, 0, 0});
}

void FormPopup::Open()
{
    engine::ui::CanvasGroup* group = mainCanvasGroup.Get();
    engine::Transform* frame = popupFrame.Get();
    if (!group || !frame)
        return;
    group->SetBlocksRaycasts(true);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::ui::UiTweens::Fade(*group, 1, 0.1f).SetEase(engine::Ease::Linear));
    sequence.Append(engine::Tweens::Scale(*frame, 1.0f, 0.3f).SetEase(engine::Ease::OutBack));
    sequence.SetTarget(this);
}

void FormPopup::ClosePopup()
{
    // Closing takes 0.2 s + 0.1 s; a second tap in that time would otherwise kill the sequence and
    // restart it.
    if (_closing)
        return;
    _closing = true;
    engine::ui::CanvasGroup* group = mainCanvasGroup.Get();
    engine::Transform* frame = popupFrame.Get();
    if (!group || !frame)
    {
        GetObject().Destroy();
        return;
    }
    // Must come before the new sequence, which gets the same target: a running opening would go on
    // scaling the same frame.
    engine::Tweens::Kill(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::Tweens::Scale(*frame, 0.0f, 0.2f).SetEase(engine::Ease::OutBack));
    sequence.Append(engine::ui::UiTweens::Fade(*group, 0, 0.1f).SetEase(engine::Ease::Linear));
    sequence.AppendCallback([group = engine::Handle<engine::ui::CanvasGroup>(group)] {
        if (group)
            group->SetBlocksRaycasts(false);
    });
    sequence.SetTarget(this);
    sequence.OnComplete([this] { GetObject().Destroy(); });
}

} // namespace qor::Objects::Controllers::Registration
