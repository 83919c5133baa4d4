/*
 * Runs the life of a modal prompt: ResetScreen puts it into its closed state, Present fills and
 * opens it, and HideScreen closes it again. Derived classes supply the icons and may override
 * Close, which the close button and the screen reader's back gesture both reach. Present and
 * HideScreen share _animation, and each finishes the running sequence before building its own.
 * Raycast blocking on the canvas group records whether the prompt is open.
 */
#include "game/speedrounds/SpeedRoundPrompt.h"

#include "game/widgets/LayeredText.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

void SpeedRoundPrompt::OnDestroy()
{
    // The registered back action captures this object, so it must not outlive it.
    engine::access::ScreenReader::Instance().ClearBackAction(this);
}

void SpeedRoundPrompt::ResetScreen()
{
    if (auto* screen = screenCanvasGroup.Get())
    {
        screen->SetAlpha(0);
        screen->SetBlocksRaycasts(false);
    }
    if (auto* root = groupRoot.Get())
        root->SetEnabled(false);
    // The pop-in scales the box from its current size to 1, so a closed box has to wait at zero.
    if (auto* box = frame.Get())
        box->SetLocalScale({0, 0, 0});
    if (auto* close = closeBtn.Get())
    {
        // Clearing first keeps repeated resets from stacking listeners, which would run Close
        // several times for one press.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this] { Close(); });
    }
}

void SpeedRoundPrompt::HideAllIconsExcept(engine::Transform* iconToShow)
{
    for (engine::Transform* icon : Icons())
        if (icon)
            icon->GetObject().SetActive(icon == iconToShow);
}

bool SpeedRoundPrompt::IsShowing() const
{
    // HideScreen clears the blocking at its start, so this is already false while the prompt is
    // still fading out.
    const auto* screen = screenCanvasGroup.Get();
    return screen && screen->BlocksRaycasts();
}

void SpeedRoundPrompt::Present(Mode mode, const std::string& header, const std::string& footer,
                               const std::string& spokenFooter, const std::string& button)
{
    if (auto* label = headerLabel.Get())
        label->Init(header);
    if (auto* label = headerLabelAda.Get())
        label->SetText(header);
    if (auto* label = footerLabel.Get())
        label->Init(footer);
    if (auto* label = footerLabelAda.Get())
        label->SetText(spokenFooter);
    if (auto* label = buttonLabel.Get())
        label->Init(button);

    // The indices rely on the order in which Icons() lists them; any mode without its own case
    // gets the generic icon at 0.
    const auto icons = Icons();
    switch (mode)
    {
    case Mode::WordRush: HideAllIconsExcept(icons[1]); break;
    case Mode::CrosswordCountdown: HideAllIconsExcept(icons[2]); break;
    case Mode::MysteryWords: HideAllIconsExcept(icons[3]); break;
    default: HideAllIconsExcept(icons[0]); break;
    }

    auto* screen = screenCanvasGroup.Get();
    if (screen)
        screen->SetBlocksRaycasts(true);
    if (auto* root = groupRoot.Get())
        root->SetEnabled(true);
    // Pressing the button instead of calling HideScreen sends the gesture through the same
    // listener as a click, and so through an overridden Close.
    engine::access::ScreenReader::Instance().SetBackAction(this, [this] {
        if (auto* close = closeBtn.Get())
            close->Press();
    });

    // A closing animation still in progress is brought to its end, alpha and scale zero, which is
    // where the opening one starts.
    if (_animation.IsActive())
        _animation.Complete(true);
    _animation = engine::Tweens::CreateSequence();
    _animation.SetTarget(this);
    if (screen)
        _animation.Append(engine::ui::UiTweens::Fade(*screen, 1.0f, 0.1f).SetEase(engine::Ease::Linear));
    if (auto* box = frame.Get())
        _animation.Append(engine::Tweens::Scale(*box, 1.0f, 0.2f).SetEase(engine::Ease::Linear));
    // Focus moves to the header only after the fade (0.1 s) and the scaling (0.2 s) have finished
    // one after the other.
    engine::Handle<engine::access::AccessibleLabel> focus = headerLabelAda;
    _animation.OnComplete([focus] {
        if (auto* label = focus.Get())
            label->Select();
    });
}

void SpeedRoundPrompt::HideScreen()
{
    auto* screen = screenCanvasGroup.Get();
    // Input, group and back gesture are released immediately; only the visuals take time, so the
    // prompt cannot be answered again while it disappears.
    if (screen)
        screen->SetBlocksRaycasts(false);
    if (auto* root = groupRoot.Get())
        root->SetEnabled(false);
    engine::access::ScreenReader::Instance().ClearBackAction(this);
    if (_animation.IsActive())
        _animation.Complete(true);
    _animation = engine::Tweens::CreateSequence();
    _animation.SetTarget(this);
    if (screen)
        _animation.Append(engine::ui::UiTweens::Fade(*screen, 0.0f, 0.1f).SetEase(engine::Ease::Linear));
    if (auto* box = frame.Get())
        _animation.Append(engine::Tweens::Scale(*box, 0.0f, 0.2f).SetEase(engine::Ease::Linear));
}

} // namespace GameObjects
