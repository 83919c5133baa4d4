/*
 * Fills a popup from one award, opens it, and destroys its object once it has closed. Init resets,
 * writes the texts and counts, then shows; both buttons lead to HideScreen, whose closing
 * transition ends in the destruction. Opening and closing share PromptTransition, which kills the
 * owner's earlier tweens, so a close during the opening carries on from the alpha and scale
 * reached.
 */
#include "game/widgets/PromoPrompt.h"

#include "game/data/PromoTransaction.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/LayeredText.h"
#include "game/widgets/PromptTransition.h"
#include "game/widgets/TokenBalance.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void PromoPrompt::Init(const PersistentData::PromoTransaction& transaction)
{
    ResetScreen();
    if (auto* label = header.Get())
        label->Init(transaction.HeaderCopy);
    if (auto* label = message.Get())
        label->Init(transaction.BodyCopy);
    if (auto* label = confirmBtnLabel.Get())
        label->Init(transaction.ButtonCopy);
    if (auto* counter = tokenBalance.Get())
        counter->SetInitialText(static_cast<float>(transaction.Tokens));
    if (auto* counter = hintBalance.Get())
        counter->SetInitialText(static_cast<float>(transaction.HintsAwarded));
    if (auto* counter = shuffleBalance.Get())
        counter->SetInitialText(static_cast<float>(transaction.ShufflesAwarded));
    ShowScreen();
}

void PromoPrompt::ResetScreen()
{
    _hiding = false;
    if (auto* group = screenCanvasGroup.Get())
    {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    if (auto* pieces = confetti.Get())
        pieces->SetAttributes(0.2f, 0.1f, 0.2f, engine::Ease::OutBack);
    if (auto* f = frame.Get())
        f->SetLocalScale({0, 0, 0});
    for (engine::ui::Button* button : {closeBtn.Get(), confirmBtn.Get()})
        if (button)
        {
            // Clearing first keeps a repeated reset from stacking a second listener, but it also
            // drops listeners that other code added to these buttons.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] { HideScreen(); });
        }
}

void PromoPrompt::ShowScreen()
{
    PromptTransition(*this, screenCanvasGroup.Get(), frame.Get(), true);
    if (auto* pieces = confetti.Get())
        pieces->Spray(false);
}

void PromoPrompt::HideScreen()
{
    // Both buttons hide: a second tap during the fade must not start a second close.
    if (_hiding)
        return;
    _hiding = true;
    engine::Sequence hide = PromptTransition(*this, screenCanvasGroup.Get(), frame.Get(), false);
    // The 0.1 s fade and 0.2 s scale run one after the other, so with both present the object goes
    // about 0.3 s after the tap. Destroying it earlier would cut the transition short.
    hide.OnComplete([this] { GetObject().Destroy(); });
}

} // namespace GameObjects
