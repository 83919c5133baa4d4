/*
 * Draws attention to the rewards button with a lifted canvas, a glow and a bubble, and turns on
 * promo processing once the player has responded. SetupRewardsButton takes the button and raises
 * it; StartFtux shows the bubble, starts the glow and subscribes to the prize events. A tap on the
 * blocker finishes the tutorial and goes straight to EnablePromos. A click on the prize button
 * also finishes it, but leaves EnablePromos to the closing events. FinishFtux undoes the lift and
 * the glow in either case.
 */
#include "game/tutorials/RewardsFtux.h"

#include "game/shell/QorFrameworkController.h"
#include "game/shell/UtilFunctions.h"
#include "game/tutorials/FtuxDialogue.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"

namespace Ftux
{

void RewardsFtux::SetupRewardsButton(engine::Object* rewardsBtn)
{
    if (!rewardsBtn)
        return;
    _rewardsBtn = rewardsBtn;
    // The result is kept because DropObject needs it in ResetRewardsButton; lift and drop must
    // stay paired.
    _addedCanvas = LiftObject(*rewardsBtn, 1000);
    if (auto* reader = rewardsBtn->GetComponent<engine::access::AccessibleButton>())
        reader->SetEnabled(true);
    if (auto* spoken = accessibleRewardsBtn.Get())
    {
        spoken->GetObject().SetActive(true);
        engine::Handle<engine::Object> target(rewardsBtn);
        spoken->onClick.RemoveAllListeners();
        // The screen reader's button passes its press to the real one, so both run the same
        // listeners. The handle turns the press into nothing if the real button has been
        // destroyed.
        spoken->onClick.AddListener([target] {
            if (auto* object = target.Get())
                if (auto* real = object->GetComponent<engine::ui::Button>())
                    real->Press();
        });
    }
    if (auto* effects = effectsContainer.Get())
    {
        auto* image = rewardsBtn->GetComponentInChildren<engine::ui::Image>();
        // The effects are centred on the button's picture, or on the button itself when it has no
        // image. The position is taken once and does not follow later moves.
        engine::Transform& from = image ? image->GetTransform() : rewardsBtn->GetTransform();
        effects->SetPosition(from.Position());
    }
}

void RewardsFtux::Start()
{
    CheckConditions();
    StartFtux();
    // Runs after StartFtux, so the animation is already set up, but its glow rect stays hidden on
    // obsolete devices.
    if (Utils::UtilFunctions::IsObsolete())
        if (auto* glow = rewardsGlowTransform.Get())
            glow->GetObject().SetActive(false);
}

void RewardsFtux::ToggleCanvas(bool show)
{
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(show ? 1.0f : 0.0f);
}

void RewardsFtux::PlayAttractAnimation()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // The callbacks capture these copies and not this, so they touch no member of the tutorial
    // when they run later.
    const std::shared_ptr<engine::ui::Material> material = rewardsGlowMaterial;
    engine::Handle<engine::fx::ParticleSystem> particles = rewardsParticleSystem;
    // The callback and both tweens share the 0.3 s start: the colour is reset and the particles
    // play as the glow grows to strength 2.0 and scale 1 by 0.5 s.
    sequence.InsertCallback(0.3f,
                            [material, particles]
                            {
                                if (material)
                                    material->SetColor(GlowColor, engine::Color(1, 1, 1, 1));
                                if (particles)
                                    particles->Play();
                            });
    if (material)
        sequence.Insert(0.3f, engine::Tweens::To<float>([material] { return material->GetFloat(NoiseAlpha); },
                                                        [material](float value)
                                                        { material->SetFloat(NoiseAlpha, value); },
                                                        2.0f, 0.2f));
    if (auto* glow = rewardsGlowTransform.Get())
        sequence.Insert(0.3f, engine::Tweens::Scale(*glow, 1.0f, 0.2f));
    sequence.SetTarget(this);
}

void RewardsFtux::StartFtux()
{
    BaseFtux::StartFtux();
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(true);
    if (auto* dialogue = startingDialogue.Get())
    {
        dialogue->SetBlockerActive(true);
        dialogue->SetBlockerVisible(true, 0.25f);
        dialogue->SetBlockerBtnAction([this] { BlockerBtnAction(); });
        dialogue->SetText(STARTING_DIALOGUE_TEXT);
        // The offset adds to the anchor's current place, so each start moves the bubble further
        // unless it was reset.
        dialogue->MoveAnchor(0, FtuxDialogueOffset);
        dialogue->SetAvatarSprite(FtuxDialogue::AvatarImageName::LookingUp);
        dialogue->SetCallToActionText(TapAnywhereText);
        dialogue->SetCallToActionTextActive(true);
        dialogue->SetPopoutActive(false);
        dialogue->SetArrowActive(false);
        dialogue->ReaderEnableNextBtn(true);
    }
    // Old subscriptions are dropped before the new ones are added, so starting again can't leave a
    // handler registered twice.
    RemoveHandlers();
    qor::Qor::PrizeDropdownClosedEvent += engine::Bind(this, &RewardsFtux::EnablePromos);
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(1);
    PlayAttractAnimation();
    qor::Qor::PrizeButtonClickedEvent += engine::Bind(this, &RewardsFtux::PrizeButtonAction);
}

void RewardsFtux::BlockerBtnAction()
{
    // The order matters little to the player but keeps promos off until the bubble and the lifted
    // button have been put away.
    FinishFtux();
    EnablePromos();
}

void RewardsFtux::PrizeButtonAction()
{
    FinishFtux();
    // Promos wait here. The dropdown subscription from StartFtux is still active as well, so
    // either closing event can lead to EnablePromos.
    qor::Qor::RedemptionCenterClosedEvent += engine::Bind(this, &RewardsFtux::EnablePromos);
}

void RewardsFtux::EnablePromos()
{
    // While the exchange is open this runs again when it closes.
    if (Controller::QorFrameworkController* host = Controller::QorFrameworkController::GetFramework())
        if (host->RedemptionCenterOpen)
            return;
    // Both subscriptions go, whichever event came. For example, the dropdown closes while the
    // center is open and the check above returns; the center then closes, and this part runs once.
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
    // Only the click handler is removed. The EnablePromos subscriptions must survive the finish,
    // because after a prize click they are what turns promos on.
    qor::Qor::PrizeButtonClickedEvent -= engine::Bind(this, &RewardsFtux::PrizeButtonAction);
}

void RewardsFtux::ResetRewardsButton()
{
    if (auto* spoken = accessibleRewardsBtn.Get())
        spoken->GetObject().SetActive(false);
    if (auto* button = _rewardsBtn.Get())
        DropObject(*button, _addedCanvas);
    // Cleared after the drop, so a second reset does not report a canvas that has already been
    // dealt with.
    _addedCanvas = false;
    if (auto* particles = rewardsParticleSystem.Get())
        particles->Stop(true);
    // Reverses the attract animation: scale goes back from 1 to 0 and, below, strength from 2.0 to
    // 0, both within 0.2 s.
    if (auto* glow = rewardsGlowTransform.Get())
        engine::Tweens::Scale(*glow, 0.0f, 0.2f).SetTarget(this);
    if (const std::shared_ptr<engine::ui::Material> material = rewardsGlowMaterial)
        engine::Tweens::To<float>([material] { return material->GetFloat(NoiseAlpha); },
                                  [material](float value) { material->SetFloat(NoiseAlpha, value); }, 0.0f,
                                  0.2f)
            .SetTarget(this);
}

void RewardsFtux::RemoveHandlers()
{
    qor::Qor::PrizeButtonClickedEvent -= engine::Bind(this, &RewardsFtux::PrizeButtonAction);
    qor::Qor::PrizeDropdownClosedEvent -= engine::Bind(this, &RewardsFtux::EnablePromos);
    qor::Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &RewardsFtux::EnablePromos);
}

void RewardsFtux::OnDestroy()
{
    // The events are static and would otherwise keep bindings to a destroyed component, including
    // the EnablePromos ones that FinishFtux leaves in place.
    RemoveHandlers();
}

} // namespace Ftux
