/*
 * Fades an overlay in and out through one canvas group and switches its accessibility root and
 * pointer blocking at the start of each fade. Both directions share one tween, so the newest call
 * ends the fade before it.
 */
#include "game/level/CoachingTipsScreen.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

void CoachingTipsScreen::Start()
{
    BindClose();
    HideScreen();
}

void CoachingTipsScreen::BindClose()
{
    if (auto* button = closeBtn.Get())
    {
        // Start and every ShowScreen bind the button; without the clearing, handlers would pile
        // up.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { HideScreen(); });
    }
}

void CoachingTipsScreen::HideScreen()
{
    if (auto* root = groupRoot.Get())
        root->SetEnabled(false);
    if (_fade.IsActive())
        _fade.Kill();
    auto* group = screenAlpha.Get();
    if (!group)
        return;
    group->SetBlocksRaycasts(false);
    _fade = engine::ui::UiTweens::Fade(*group, 0.0f, HideSeconds).SetEase(engine::Ease::Linear);
}

void CoachingTipsScreen::ShowScreen()
{
    if (auto* root = groupRoot.Get())
        root->SetEnabled(true);
    BindClose();
    if (_fade.IsActive())
        _fade.Kill();
    auto* group = screenAlpha.Get();
    if (!group)
        return;
    group->SetBlocksRaycasts(true);
    // The fade outlives this call, so the callback holds a handle that turns null if the label is
    // destroyed meanwhile.
    engine::Handle<engine::access::AccessibleLabel> header = headerLabel;
    _fade = engine::ui::UiTweens::Fade(*group, 1.0f, ShowSeconds).SetEase(engine::Ease::Linear).OnComplete([header] {
        if (auto* label = header.Get())
            label->Select();
    });
}

} // namespace GameObjects
