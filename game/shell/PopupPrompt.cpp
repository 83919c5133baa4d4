/*
 * Runs a two-button prompt that stays hidden until it is given texts and actions. Init resets the
 * prompt, stores the actions, sets the labels and starts the animation; a button press then runs
 * the stored action. The actions and _showSequence are shared state that ResetScreen clears before
 * a new showing. A label given an empty text is destroyed, so it is missing in later showings too.
 */
#include "game/shell/PopupPrompt.h"

#include "game/widgets/ConfettiController.h"
#include "game/widgets/LayeredText.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace Controller
{

void PopupPrompt::Start()
{
    ResetScreen();
}

void PopupPrompt::ResetScreen()
{
    _accept = nullptr;
    _decline = nullptr;
    _shown = false;
    // Stopped before alpha and scale are put back, or a running animation could go on writing over
    // them.
    if (_showSequence.IsActive())
        _showSequence.Kill();
    if (groupRoot)
        groupRoot->SetEnabled(false);
    if (screenCanvasGroup)
    {
        screenCanvasGroup->SetAlpha(0);
        screenCanvasGroup->SetBlocksRaycasts(false);
    }
    if (confetti)
        confetti->SetAttributes(0.2f, 0.1f, 0.2f, engine::Ease::OutBack);
    if (frame)
        frame->SetLocalScale(engine::Vector3::Zero());
    if (acceptBtn)
    {
        // ResetScreen runs many times on the same buttons. Without this removal one press would
        // call Accept once per earlier reset.
        acceptBtn->onClick.RemoveAllListeners();
        acceptBtn->onClick.AddListener(engine::Bind(this, &PopupPrompt::Accept));
    }
    if (declineBtn)
    {
        declineBtn->onClick.RemoveAllListeners();
        declineBtn->onClick.AddListener(engine::Bind(this, &PopupPrompt::Decline));
    }
}

void PopupPrompt::Init(Action accept, Action decline, const std::string& btnText, const std::string& headerText,
                       const std::string& subHeaderText, const std::string& messageText,
                       const std::string& footerText)
{
    ResetScreen();
    // Without an action a button just puts the prompt back down.
    _accept = accept ? std::move(accept) : Action([this] { ResetScreen(); });
    _decline = decline ? std::move(decline) : Action([this] { ResetScreen(); });
    SetLabels(btnText, headerText, subHeaderText, messageText, footerText);
    ShowScreen();
}

bool PopupPrompt::ApplyLabel(engine::Handle<GameObjects::LayeredText>& label, const std::string& text)
{
    // A label that is already gone gives false, so the result is true just in the call that
    // destroys it. SetLabels relies on this to shift the message by 150 once and not again on the
    // next Init.
    if (!label)
        return false;
    if (text.empty())
    {
        engine::Destroy(&label->GetObject());
        label = nullptr;
        return true;
    }
    label->Init(text);
    return false;
}

void PopupPrompt::SetLabels(const std::string& btnText, const std::string& headerText,
                            const std::string& subHeaderText, const std::string& messageText,
                            const std::string& footerText)
{
    // Unlike the other labels, the button label survives an empty text: it falls back to "ACCEPT".
    if (buttonLabel)
        buttonLabel->Init(btnText.empty() ? _btnDefaultText : btnText);
    ApplyLabel(header, headerText);
    const bool subHeaderRemoved = ApplyLabel(subHeader, subHeaderText);
    if (message)
    {
        const bool removed = ApplyLabel(message, messageText);
        if (!removed && subHeaderRemoved)
        {
            // The message takes the place the sub-header leaves.
            auto& transform = message->GetTransform();
            engine::Vector3 position = transform.LocalPosition();
            position.y += SubHeaderShift;
            transform.SetLocalPosition(position);
        }
    }
    ApplyLabel(footer, footerText);
}

void PopupPrompt::ShowScreen()
{
    _shown = true;
    if (groupRoot)
        groupRoot->SetEnabled(true);
    if (screenCanvasGroup)
        screenCanvasGroup->SetBlocksRaycasts(true);
    if (_showSequence.IsActive())
        _showSequence.Kill();
    // The steps are appended one after the other, 0.1 s of fade and then 0.2 s of scaling, so the
    // header label is selected after about 0.3 s.
    _showSequence = engine::Tweens::CreateSequence();
    if (screenCanvasGroup)
        _showSequence.Append(engine::ui::UiTweens::Fade(*screenCanvasGroup, 1.0f, 0.1f).SetEase(engine::Ease::Linear));
    if (frame)
        _showSequence.Append(engine::Tweens::Scale(*frame, 1.0f, 0.2f).SetEase(engine::Ease::Linear));
    engine::Handle<engine::access::AccessibleElement> label = headerLabelAda;
    _showSequence.OnComplete([label] {
        if (label)
            label->Select();
    });
    _showSequence.SetTarget(this);
    if (confetti)
        confetti->Spray(false);
}

void PopupPrompt::Accept()
{
    if (_accept)
    {
        Action action = _accept; // the action may reset the prompt (and with it _accept)
        action();
    }
}

void PopupPrompt::Decline()
{
    if (_decline)
    {
        // Copied as in Accept: the default action calls ResetScreen, which empties _decline while
        // the function is still running.
        Action action = _decline;
        action();
    }
}

} // namespace Controller
