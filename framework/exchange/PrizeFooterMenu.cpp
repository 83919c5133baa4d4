/*
 * Slides a menu vertically and fades it, between a lowered and a raised position worked out from
 * the current heights of the menu and the footer bar. Start looks up the reader group and sizes
 * the grid cells; showing and hiding each kill running tweens before starting their own. A tap on
 * the close button doesn't hide the menu directly but goes to the footer's MenuClick, with this
 * menu as its argument.
 */
#include "framework/exchange/PrizeFooterMenu.h"

#include "framework/exchange/PrizeFooter.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects
{

void PrizeFooterMenu::Start()
{
    _accessibleUIGroupRoot = GetObject().GetComponent<engine::access::AccessibleGroupRoot>();
    // The menu begins hidden, so its group begins off; ShowFooterMenu reaches the group only once
    // Start has stored it.
    if (_accessibleUIGroupRoot)
        _accessibleUIGroupRoot->SetEnabled(false);
    if (layoutGroup && rectTransform)
    {
        // Cells fill the menu's width in as many columns as the grid has.
        const int columns = layoutGroup->ConstraintCount();
        const engine::ui::RectOffset padding = layoutGroup->Padding();
        const float width = rectTransform->GetRect().width;
        const float cell = (width - static_cast<float>(padding.left) - static_cast<float>(padding.right)) /
                               static_cast<float>(columns) -
                           layoutGroup->Spacing().x * static_cast<float>(columns - 1);
        layoutGroup->SetCellSize({cell, layoutGroup->CellSize().y});
    }
}

float PrizeFooterMenu::Lowered() const
{
    // A 300-high menu and a 160-high bar give 300 + 160 - 40 = 420 lowered and 480 raised; a
    // missing transform counts as 0.
    const float bar = prizeFooterTransform ? prizeFooterTransform->GetRect().height : 0.0f;
    return (rectTransform ? rectTransform->GetRect().height : 0.0f) + bar - 40.0f;
}

float PrizeFooterMenu::Raised() const
{
    return Lowered() + 60.0f;
}

void PrizeFooterMenu::StopMoving()
{
    // Showing while hiding (or the reverse) takes over from the running slide and fade.
    if (rectTransform)
        engine::Tweens::Kill(rectTransform.Get());
    if (canvasGroup)
        engine::Tweens::Kill(canvasGroup.Get());
}

void PrizeFooterMenu::ShowFooterMenu()
{
    _shown = true;
    StopMoving();
    if (rectTransform)
    {
        const engine::Vector2 at = rectTransform->AnchoredPosition();
        // Showing starts from the lowered position even if a hide was still sliding; the fade goes
        // on from the current alpha.
        rectTransform->SetAnchoredPosition({at.x, Lowered()});
        engine::ui::UiTweens::AnchorPosY(*rectTransform, Raised(), 0.25f).SetEase(engine::Ease::OutCubic);
    }
    if (canvasGroup)
    {
        engine::ui::UiTweens::Fade(*canvasGroup, 1.0f, 0.75f).SetEase(engine::Ease::OutCubic);
        canvasGroup->SetBlocksRaycasts(true);
    }
    if (_accessibleUIGroupRoot)
        _accessibleUIGroupRoot->SetEnabled(true);
    if (closeBtn)
    {
        // Clearing first leaves one binding however often the menu is shown.
        closeBtn->onClick.RemoveAllListeners();
        const engine::Handle<PrizeFooterMenu> self(this);
        closeBtn->onClick.AddListener([self] {
            if (self && PrizeFooter::Instance)
                PrizeFooter::Instance->MenuClick(self.Get());
        });
    }
}

void PrizeFooterMenu::HideFooterMenu()
{
    _shown = false;
    StopMoving();
    if (closeBtn)
        closeBtn->onClick.RemoveAllListeners();
    if (rectTransform)
        engine::ui::UiTweens::AnchorPosY(*rectTransform, Lowered(), 0.25f).SetEase(engine::Ease::OutCubic);
    if (canvasGroup)
    {
        engine::ui::UiTweens::Fade(*canvasGroup, 0.0f, 0.75f).SetEase(engine::Ease::OutCubic);
        // Touches pass through at once, while the fade still runs for 0.75 seconds.
        canvasGroup->SetBlocksRaycasts(false);
    }
    if (_accessibleUIGroupRoot)
        _accessibleUIGroupRoot->SetEnabled(false);
}

} // namespace qor::Objects
