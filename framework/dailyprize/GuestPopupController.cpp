/*
 * Keeps a registration popup hidden from startup, then fades and scales it in on request and out
 * again from either button. Showing and hiding both begin by killing the tweens targeted at this
 * component, so two animations don't drive the same alpha and scale at once. Pointer input and the
 * accessible group switch immediately rather than with the fade. Showing wires the button
 * listeners and hiding removes them; the caller's callback is held only inside the register
 * button's listener.
 */
#include "framework/dailyprize/GuestPopupController.h"

#include "framework/account/UserFlow.h"
#include "framework/ui/Confetti.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects::Controllers::DailyPrize
{

void GuestPopupController::Start()
{
    if (engine::ui::CanvasGroup* group = mainCanvas.Get())
    {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    if (engine::access::AccessibleGroupRoot* root = uiGroupRoot.Get())
        root->SetEnabled(false);
}

void GuestPopupController::ShowScreen(std::function<void()> onRegCallClosePrizeModule)
{
    engine::ui::CanvasGroup* group = mainCanvas.Get();
    if (group)
        group->SetBlocksRaycasts(true);
    if (engine::access::AccessibleGroupRoot* root = uiGroupRoot.Get())
        root->SetEnabled(true);
    engine::Tweens::Kill(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<Utils::Confetti> back = backConfetti, front = frontConfetti;
    // Copies of the handles are captured and tested when the callback fires, so confetti that is
    // gone by then is skipped.
    sequence.InsertCallback(0, [back, front] {
        if (back)
            back->Spray();
        if (front)
            front->Spray();
    });
    // Appended steps run in turn: the fade takes 0 to 0.1 s and the frame grows from 0.1 to 0.3 s.
    // If one part is missing, the other runs alone.
    if (group)
        sequence.Append(engine::ui::UiTweens::Fade(*group, 1, 0.1f).SetEase(engine::Ease::Linear));
    if (engine::ui::RectTransform* frame = frameRect.Get())
        sequence.Append(engine::Tweens::Scale(*frame, 1.0f, 0.2f).SetEase(engine::Ease::Linear));
    // The target is what lets a later Kill(this) find this sequence.
    sequence.SetTarget(this);

    if (engine::ui::Button* close = closeBtn.Get())
    {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(engine::Bind(this, &GuestPopupController::HideScreen));
    }
    if (engine::ui::Button* reg = registerBtn.Get())
    {
        reg->onClick.RemoveAllListeners();
        reg->onClick.AddListener([this, callback = std::move(onRegCallClosePrizeModule)] {
            if (callback)
                callback();
            RegisterBtnClick();
        });
    }
}

void GuestPopupController::HideScreen()
{
    engine::ui::CanvasGroup* group = mainCanvas.Get();
    if (group)
        group->SetBlocksRaycasts(false);
    if (engine::access::AccessibleGroupRoot* root = uiGroupRoot.Get())
        root->SetEnabled(false);
    engine::Tweens::Kill(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (group)
        sequence.Append(engine::ui::UiTweens::Fade(*group, 0, 0.1f).SetEase(engine::Ease::Linear));
    if (engine::ui::RectTransform* frame = frameRect.Get())
        sequence.Append(engine::Tweens::Scale(*frame, 0.0f, 0.2f).SetEase(engine::Ease::Linear));
    sequence.SetTarget(this);
    // With the listeners gone, a click during the fade-out runs nothing, and the stored callback
    // is released.
    for (const auto* handle : {&registerBtn, &closeBtn})
        if (engine::ui::Button* button = handle->Get())
            button->onClick.RemoveAllListeners();
}

// Hiding doesn't depend on UserFlow: without an instance no form is loaded, but the popup still
// closes.
void GuestPopupController::RegisterBtnClick()
{
    if (UserFlow::Instance)
        UserFlow::Instance->LoadDefaultRegistrationForm();
    HideScreen();
}

} // namespace qor::Objects::Controllers::DailyPrize
