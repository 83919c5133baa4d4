#pragma once

#include "game/tutorials/BaseFtux.h"

#include "engine/core/Handle.h"

#include <memory>

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::fx
{
class ParticleSystem;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class Material;
class RectTransform;
} // namespace engine::ui

namespace Ftux
{

class FtuxDialogue;

// The rewards tutorial: lifts the navigation bar's rewards button above its blocker and points at
// it; pressing the button (or tapping the blocker) finishes the tutorial and lets promos run again
// once the token exchange has closed.
class RewardsFtux final : public BaseFtux
{
public:
    static constexpr const char* STARTING_DIALOGUE_TEXT =
        "Use your TOKENS at the REWARDS CENTER for entries into other PRIZES!";
    static constexpr float FtuxDialogueOffset = 0.15f;
    static constexpr const char* TapAnywhereText = "TAP ANYWHERE TO CONTINUE";
    // The glow shader's strength property.
    static constexpr const char* NoiseAlpha = "_AlphaScale";
    static constexpr const char* GlowColor = "_Color";

    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<FtuxDialogue> startingDialogue;
    // Holds the glow and the sparkles; moved onto the rewards button.
    engine::Handle<engine::ui::RectTransform> effectsContainer;
    engine::Handle<engine::ui::RectTransform> rewardsGlowTransform;
    std::shared_ptr<engine::ui::Material> rewardsGlowMaterial;
    engine::Handle<engine::fx::ParticleSystem> rewardsParticleSystem;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;
    // A button of the tutorial that screen-reader users press instead of the real one.
    engine::Handle<engine::ui::Button> accessibleRewardsBtn;

    void StartFtux() override;
    void FinishFtux() override;
    void CheckConditions() override {}
    bool IsFinished() const override { return ReadFlag(&PersistentData::StoredPersistentData::rewardsFtuxFinished); }
    void MarkFinished() override { SetFlag(&PersistentData::StoredPersistentData::rewardsFtuxFinished); }

    void SetupRewardsButton(engine::Object* rewardsBtn);
    engine::Object* RewardsButton() const { return _rewardsBtn.Get(); }
    void ResetRewardsButton();
    // A blocker tap: finished, and promos run again at once.
    void BlockerBtnAction();
    // The player pressed the rewards button: finished, and promos run again once the rewards
    // dropdown or the token exchange has closed.
    void PrizeButtonAction();
    // Lets promos run again, unless the token exchange is open (then it waits for its close).
    void EnablePromos();
    void ToggleCanvas(bool show);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RemoveHandlers();
    void PlayAttractAnimation();

    engine::Handle<engine::Object> _rewardsBtn;
    bool _addedCanvas = false;
};

} // namespace Ftux
