/*
 * Runs a reusable notice whose texts and confirm action depend on the current level. ResetScreen
 * puts it in the hidden state and wires the close button; ShowScreen picks the variant, rewires
 * the confirm button and starts the transition in, and HideScreen plays the transition out. The
 * accessibility group is enabled only between ShowScreen and HideScreen.
 */
#include "game/widgets/NoMoreLevelsPrompt.h"

#include "game/data/LevelInfo.h"
#include "game/shell/QorFrameworkController.h"
#include "game/widgets/PromptTransition.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/sdk/Value.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void NoMoreLevelsPrompt::ResetScreen()
{
    if (auto* group = screenCanvasGroup.Get())
    {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    if (auto* root = groupRoot.Get())
        root->SetEnabled(false);
    if (auto* f = frame.Get())
        f->SetLocalScale({0, 0, 0});
    if (auto* close = closeBtn.Get())
    {
        // Cleared first so that a repeated reset does not stack a second HideScreen on the button.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this] { HideScreen(); });
    }
}

void NoMoreLevelsPrompt::SetTexts(const char* header, const char* caption)
{
    for (auto* label : {headerLabel.Get(), headerLabelBg.Get()})
        if (label)
            label->SetText(header);
    for (auto* label : {buttonLabel.Get(), buttonLabelBg.Get()})
        if (label)
            label->SetText(caption);
    // The accessible label carries the header text, so the message ShowScreen selects matches the
    // visible one.
    if (auto* ada = messageLabelAda.Get())
        ada->SetText(header);
}

void NoMoreLevelsPrompt::ShowScreen(std::function<void()> callback)
{
    const int level = PersistentData::LevelInfo::CurrentLevel;
    auto* confirm = confirmBtn.Get();
    if (level <= 0)
    {
        SetTexts(NoLevelsText, "ok");
        if (confirm)
        {
            // The prompt is reused, so listeners of an earlier show, possibly from the other
            // variant, must go before new ones are added.
            confirm->onClick.RemoveAllListeners();
            confirm->onClick.AddListener([this] { HideScreen(); });
            // Added after HideScreen so that the prompt is already closing when the callback runs.
            // The callback hangs on this button alone; without a confirm button it is not called.
            if (callback)
                confirm->onClick.AddListener(std::move(callback));
        }
    }
    else
    {
        SetTexts(RebootText, "close app now");
        if (confirm)
        {
            confirm->onClick.RemoveAllListeners();
            confirm->onClick.AddListener([] { QuitApp(); });
        }
    }

    if (auto* root = groupRoot.Get())
        root->SetEnabled(true);
    engine::Sequence show = PromptTransition(*this, screenCanvasGroup.Get(), frame.Get(), true);
    engine::Handle<engine::access::AccessibleLabel> ada(messageLabelAda);
    // The label is selected only once the transition has finished, and the handle is tested again
    // at that moment.
    show.OnComplete([ada] {
        if (auto* label = ada.Get())
            label->Select();
    });

    qor::Qor::Track("Out_Of_Levels", {{"Last Level", static_cast<std::int64_t>(level)}});
}

void NoMoreLevelsPrompt::HideScreen()
{
    // Disabled at once, before the transition out has played.
    if (auto* root = groupRoot.Get())
        root->SetEnabled(false);
    PromptTransition(*this, screenCanvasGroup.Get(), frame.Get(), false);
}

void NoMoreLevelsPrompt::QuitApp()
{
    Controller::QorFrameworkController::QuitApp();
}

} // namespace GameObjects
