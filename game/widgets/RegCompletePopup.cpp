/*
 * Shows a popup whose button runs an action handed in by the caller. Init stores the action, hides
 * and rewires the popup, sets both labels, then fades it in with a confetti spray. Nothing here
 * closes the popup or clears the action, so each press runs it again.
 */
#include "game/widgets/RegCompletePopup.h"

#include "game/widgets/ConfettiController.h"
#include "game/widgets/LayeredText.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

void RegCompletePopup::Init(std::function<void()> playNowPath, const std::string& btnText,
                            const std::string& messageText)
{
    _playNowPath = std::move(playNowPath);
    ResetScreen();
    SetLabels(btnText, messageText);
    ShowScreen();
}

void RegCompletePopup::ResetScreen()
{
    if (auto* group = screenCanvasGroup.Get())
    {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    if (auto* pieces = confetti.Get())
        pieces->SetAttributes(0.5f, 0.1f, 0.3f, engine::Ease::OutBack);
    if (auto* button = playNowBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { PlayNow(); });
    }
}

void RegCompletePopup::SetLabels(const std::string& btnText, const std::string& messageText)
{
    if (auto* label = buttonLabel.Get())
        label->Init(btnText.empty() ? _btnDefaultText : btnText);
    if (auto* label = message.Get())
        label->Init(messageText.empty() ? _messageDefaultText : messageText);
}

void RegCompletePopup::ShowScreen()
{
    if (auto* group = screenCanvasGroup.Get())
    {
        // Touches are let through before the fade starts, so the button already reacts during the
        // 0.1 s in which the popup appears.
        group->SetBlocksRaycasts(true);
        // The kill has to come before the new fade is targeted at this component; placed after
        // SetTarget, it would stop that fade too.
        engine::Tweens::Kill(this);
        engine::Tween fade = engine::ui::UiTweens::Fade(*group, 1, 0.1f);
        fade.SetEase(engine::Ease::Linear);
        fade.SetTarget(this);
    }
    if (auto* pieces = confetti.Get())
        pieces->Spray(false);
}

void RegCompletePopup::PlayNow()
{
    engine::Log::Info("Play Now");
    // Calling an empty std::function throws, so a popup opened without an action only logs the
    // press.
    if (_playNowPath)
        _playNowPath();
}

} // namespace GameObjects
