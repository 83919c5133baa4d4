/*
 * Puts the server's award into the result popup and fades the popup in and out. The texts and the
 * fade are separate: filling the popup does not open it. Closing goes through the continue button,
 * which starts the fade-out and then raises the hub event. Both fades drive one canvas group, so a
 * new fade first kills the one still running.
 */
#include "framework/rewards/LevelUpGameEnd.h"

#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/records/LevelUpRecords.h"
#include "framework/rewards/LevelUpGame.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects
{

void LevelUpGameEnd::Start()
{
    // The screen builds the popup at alpha 0, so this fade changes nothing visible; its completion
    // turns the accessibility root off.
    Hide();
}

void LevelUpGameEnd::SetCopy(const Responses::LevelUpGameEndResponse& response)
{
    const engine::Culture& culture = engine::Culture::Current();
    if (engine::text::Label* label = winningLabel.Get())
        label->SetText(response.message);
    if (engine::text::Label* label = prizeAmountLabel.Get())
        label->SetText(culture.FormatInteger(response.tokens_awarded, "n0") + " Tokens");
    if (RedemptionCenter::IsInitialized && RedemptionCenter::Instance)
        Controller::GetInstance()->StartTask(
            RedemptionCenter::Instance->UpdateTokenBalance(culture.FormatInteger(response.tokens, "N0")));
}

void LevelUpGameEnd::Show()
{
    if (engine::ui::Button* button = continueBtn.Get())
    {
        // Show can run once per game; without clearing first, a second showing would make one
        // click run Continue twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Bind(this, &LevelUpGameEnd::Continue));
    }
    engine::ui::CanvasGroup* group = canvas.Get();
    if (!group)
        return;
    engine::Tweens::Kill(group);
    // Input is blocked from the first frame of the fade-in, but released only when the fade-out
    // completes.
    group->SetBlocksRaycasts(true);
    engine::ui::UiTweens::Fade(*group, 1.0f, FadeSeconds).SetEase(engine::Ease::OutCubic);
    if (engine::access::AccessibleGroupRoot* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(true);
}

void LevelUpGameEnd::Hide()
{
    engine::ui::CanvasGroup* group = canvas.Get();
    if (!group)
        return;
    engine::Tweens::Kill(group);
    engine::ui::UiTweens::Fade(*group, 0.0f, FadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(
            [popup = engine::Handle<LevelUpGameEnd>(this)]
            {
                // The popup may be destroyed within the quarter second of the fade.
                if (!popup)
                    return;
                if (engine::ui::CanvasGroup* g = popup->canvas.Get())
                    g->SetBlocksRaycasts(false);
                if (engine::access::AccessibleGroupRoot* root = popup->accessibleUIGroupRoot.Get())
                    root->SetEnabled(false);
            });
}

void LevelUpGameEnd::Continue()
{
    if (LevelUpGame::Instance)
        LevelUpGame::Instance->PlaySoundEffect(LevelUpGame::SoundEffects::UISelect);
    Hide();
    // Listeners run while the popup is still fading.
    if (!Qor::LevelUpContinueClickedEvent.Empty())
        Qor::LevelUpContinueClickedEvent.Invoke();
}

} // namespace qor::Objects
