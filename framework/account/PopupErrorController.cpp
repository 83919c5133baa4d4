/*
 * Shows an error over the account flow by fading one canvas group in and out. Callers set the
 * message and the action button first, then call PopupError; the close button and the action
 * button both end in PopoutError. Input blocking follows the fades: it changes only when one
 * completes.
 */
#include "framework/account/PopupErrorController.h"

#include "framework/account/UserFlowSprites.h"
#include "framework/core/QorSettings.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects::Controllers::Registration
{

namespace
{
constexpr float FadeSeconds = 0.25f;
}

void PopupErrorController::Start()
{
    if (engine::ui::CanvasGroup* group = canvasGroup.Get())
    {
        // The popup starts invisible and lets input through until PopupError has run.
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    if (engine::ui::Button* button = closeBtn.Get())
        button->onClick.AddListener(engine::Bind(this, &PopupErrorController::PopoutError));
    if (engine::ui::Image* frame = errorFrame.Get())
        UserFlowSprites::Apply(*frame, QorSettings::Instance().userFlowBackground);
}

void PopupErrorController::SetErrorMessage(const std::string& message)
{
    if (engine::text::Label* text = errorMessage.Get())
        text->SetText(message);
}

void PopupErrorController::ClearActionBtn()
{
    // Hides the button but keeps its listeners; SetActionBtn shows it again and replaces them.
    if (engine::ui::Button* button = actionBtn.Get())
        button->GetObject().SetActive(false);
}

void PopupErrorController::SetActionBtn(std::function<void()> callback, const std::string& label)
{
    engine::ui::Button* button = actionBtn.Get();
    if (!button)
        return;
    button->GetObject().SetActive(true);
    if (engine::text::Label* text = actionBtnLabel.Get())
        text->SetText(label);
    // Drops the previous error's action, which would otherwise run along with the new one.
    button->onClick.RemoveAllListeners();
    // An empty callback is left out, because calling an empty std::function throws; the button
    // then just closes the popup.
    if (callback)
        button->onClick.AddListener(std::move(callback));
    button->onClick.AddListener(engine::Bind(this, &PopupErrorController::PopoutError));
}

void PopupErrorController::PopupError()
{
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    // Ends a fade-out in progress, so two fades do not drive the same alpha.
    engine::Tweens::Kill(group);
    // The lambda holds a handle instead of the raw pointer, since the group may be gone by the
    // time the fade ends 0.25 s later.
    engine::ui::UiTweens::Fade(*group, 1, FadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([group = engine::Handle<engine::ui::CanvasGroup>(group)] {
            if (group)
                group->SetBlocksRaycasts(true);
        });
}

void PopupErrorController::PopoutError()
{
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    engine::Tweens::Kill(group);
    // The group goes on blocking input until the fade-out ends, so a click during it does not
    // reach the form underneath.
    engine::ui::UiTweens::Fade(*group, 0, FadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([group = engine::Handle<engine::ui::CanvasGroup>(group)] {
            if (group)
                group->SetBlocksRaycasts(false);
        });
}

} // namespace qor::Objects::Controllers::Registration
