#include "game/tutorials/RewardsFtux.h"

#include "game/tutorials/FtuxDialogue.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Ftux
{

void RewardsFtux::SetupRewardsButton(engine::Object* rewardsBtn)
{
    if (!rewardsBtn)
        return;
    _rewardsBtn = rewardsBtn;
    _addedCanvas = LiftObject(*rewardsBtn, 1000);
    if (auto* spoken = accessibleRewardsBtn.Get())
    {
        spoken->GetObject().SetActive(true);
        engine::Handle<engine::Object> target(rewardsBtn);
        spoken->onClick.RemoveAllListeners();
        spoken->onClick.AddListener([target] {
            if (auto* object = target.Get())
                if (auto* real = object->GetComponent<engine::ui::Button>())
                    real->Press();
        });
    }
    if (auto* effects = effectsContainer.Get())
    {
        auto* image = rewardsBtn->GetComponentInChildren<engine::ui::Image>();
        engine::Transform& from = image ? image->GetTransform() : rewardsBtn->GetTransform();
        effects->SetPosition(from.Position());
    }
}

void RewardsFtux::StartFtux()
{
    BaseFtux::StartFtux();
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(true);
    if (auto* dialogue = startingDialogue.Get())
    {
        dialogue->SetBlockerActive(true);
        dialogue->SetBlockerBtnAction([this] { BlockerBtnAction(); });
        dialogue->SetText(STARTING_DIALOGUE_TEXT);
        dialogue->MoveAnchor(0, FtuxDialogueOffset);
        dialogue->SetAvatarSprite(FtuxDialogue::AvatarImageName::LookingUp);
        dialogue->SetCallToActionTextActive(true);
        dialogue->SetPopoutActive(false);
        dialogue->SetArrowActive(false);
        dialogue->ReaderEnableNextBtn(true);
    }
    RemoveHandlers();
    qor::Qor::PrizeDropdownClosedEvent += engine::Bind(this, &RewardsFtux::EnablePromos);
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(1);
    qor::Qor::PrizeButtonClickedEvent += engine::Bind(this, &RewardsFtux::PrizeButtonAction);
}

void RewardsFtux::BlockerBtnAction()
{
    FinishFtux();
    EnablePromos();
}

void RewardsFtux::PrizeButtonAction()
{
    FinishFtux();
    qor::Qor::RedemptionCenterClosedEvent += engine::Bind(this, &RewardsFtux::EnablePromos);
}

void RewardsFtux::EnablePromos()
{
    qor::Qor::PrizeDropdownClosedEvent -= engine::Bind(this, &RewardsFtux::EnablePromos);
    qor::Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &RewardsFtux::EnablePromos);
    qor::Qor::EnablePromoProcessing();
}

void RewardsFtux::FinishFtux()
{
    BaseFtux::FinishFtux();
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(false);
    if (auto* dialogue = startingDialogue.Get())
        dialogue->Clear();
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
    ResetRewardsButton();
    qor::Qor::PrizeButtonClickedEvent -= engine::Bind(this, &RewardsFtux::PrizeButtonAction);
}

void RewardsFtux::ResetRewardsButton()
{
    if (auto* spoken = accessibleRewardsBtn.Get())
        spoken->GetObject().SetActive(false);
    if (auto* button = _rewardsBtn.Get())
        DropObject(*button, _addedCanvas);
    _addedCanvas = false;
}

void RewardsFtux::RemoveHandlers()
{
    qor::Qor::PrizeButtonClickedEvent -= engine::Bind(this, &RewardsFtux::PrizeButtonAction);
    qor::Qor::PrizeDropdownClosedEvent -= engine::Bind(this, &RewardsFtux::EnablePromos);
    qor::Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &RewardsFtux::EnablePromos);
}

void RewardsFtux::OnDestroy()
{
    RemoveHandlers();
}

} // namespace Ftux
