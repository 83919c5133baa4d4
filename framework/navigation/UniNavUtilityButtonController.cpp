/*
 * Sets up a utility button and fades it in and out. InitButton replaces the button's action,
 * picture and reader text and then shows it. ShowButton and HideButton switch input at once and
 * leave the alpha and the reader to FadeTo.
 */
#include "framework/navigation/UniNavUtilityButtonController.h"

#include "engine/access/AccessibleButton.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <utility>

namespace qor::Objects::Controllers::UniNav
{

void UniNavUtilityButtonController::InitButton(Qor::Action onClick, Qor::Action closeFrameworkScreens,
                                               std::shared_ptr<engine::ui::Sprite> buttonImage,
                                               const std::string& adaCopy)
{
    if (engine::ui::Button* target = button.Get())
    {
        // Old listeners are removed first, so repeated initialisation does not run several actions
        // for one tap.
        target->onClick.RemoveAllListeners();
        target->onClick.AddListener(
            [onClick = std::move(onClick), close = std::move(closeFrameworkScreens)]
            {
                // Copies: either action may initialise the button again.
                if (Qor::Action action = onClick)
                    action();
                if (Qor::Action action = close)
                    action();
            });
        // The spoken text is set only if the button's object has a reader component.
        if (auto* reader = target->GetObject().GetComponent<engine::access::AccessibleButton>())
            reader->SetText(adaCopy);
    }
    if (engine::ui::Image* image = buttonBg.Get())
        image->SetSprite(std::move(buttonImage));
    ShowButton();
}

void UniNavUtilityButtonController::ShowButton()
{
    // Records the requested state immediately, while the fade is still under way.
    _shown = true;
    if (engine::ui::CanvasGroup* group = buttonCanvasGroup.Get())
    {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    FadeTo(1);
}

// Input goes off before the fade starts, so a button that is still fading out can no longer be
// tapped.
void UniNavUtilityButtonController::HideButton()
{
    _shown = false;
    if (engine::ui::CanvasGroup* group = buttonCanvasGroup.Get())
    {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    FadeTo(0);
}

void UniNavUtilityButtonController::FadeTo(float alpha)
{
    // A hidden button is not read either.
    if (engine::ui::Button* target = button.Get())
        if (auto* reader = target->GetObject().GetComponent<engine::access::AccessibleButton>())
            reader->SetEnabled(alpha > 0);
    // The reader was already switched above, so a button without a canvas group still changes for
    // screen readers, only without a fade.
    engine::ui::CanvasGroup* group = buttonCanvasGroup.Get();
    if (!group)
        return;
    // A show right after a hide (or the reverse) ends where the last call asked.
    engine::Tweens::Kill(group);
    engine::ui::UiTweens::Fade(*group, alpha, FadeSeconds).SetEase(engine::Ease::Linear);
}

} // namespace qor::Objects::Controllers::UniNav
