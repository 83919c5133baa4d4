#pragma once

#include "game/tutorials/BaseFtux.h"
#include "game/tutorials/FtuxDialogue.h"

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
class Material;
class RectTransform;
} // namespace engine::ui
namespace qor::Objects
{
class QorUser;
}

namespace Ftux
{

// The registration tutorial: bubble steps around registering and signing in, reached from the chest
// upsell of the level-complete screen, the lobby's register button, the token-cap notice and the
// top-prize registration prompt. One instance lives under the framework canvas. Skipping leaves it
// unfinished so that it can be offered again; it finishes only when a user has loaded through it and
// the player taps the closing bubble.
class RegistrationFtux final : public BaseFtux
{
public:
    static constexpr const char* StartingDialogueText = "Sign in or register to claim your entries and tokens!";
    static constexpr const char* SkipRegistrationText = "No problem, you can always register later on.";
    static constexpr const char* RegistrationText =
        "Your name and address will let us know where to send a prize if you win!";
    static constexpr const char* KeepPlayingText =
        "Amazing! Keep playing to earn tokens and redeem them for chances to win real prizes!";
    static constexpr const char* TapAnywhereText = "TAP ANYWHERE TO CONTINUE";
    static constexpr float FtuxDialogueOffset = 0.5f;
    // The glow shader's strength property.
    static constexpr const char* NoiseAlpha = "_AlphaScale";
    static constexpr const char* GlowColor = "_Color";
    // The registration form's back button lives under this object.
    static constexpr const char* BackBtnContainerName = "BackBtnContainer";

    // Raised when the player skips registration.
    engine::Event<> SkippedEvent;
    engine::Handle<FtuxDialogue> ftuxDialogue;
    std::shared_ptr<engine::ui::Material> registrationGlowMaterial;
    std::shared_ptr<engine::ui::Material> registrationGlowCenterMaterial;
    engine::Handle<engine::ui::RectTransform> registrationGlowTransform;
    engine::Handle<engine::ui::RectTransform> registrationGlowCenterTransform;
    engine::Handle<engine::fx::ParticleSystem> registrationParticleSystem;
    engine::Handle<engine::ui::Button> registerBtn;
    engine::Handle<engine::ui::Button> signInBtn;
    engine::Handle<engine::ui::Button> skipBtn;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;

    void FinishFtux() override;
    void CheckConditions() override {}
    bool IsFinished() const override
    {
        return ReadFlag(&PersistentData::StoredPersistentData::registrationFtuxFinished);
    }
    void MarkFinished() override { SetFlag(&PersistentData::StoredPersistentData::registrationFtuxFinished); }

    // Each step starts the tutorial first when it is not in progress.
    void UpsellStep();
    // Listens once for the next user load; opens the default registration form only when asked.
    void RegistrationStep(bool loadRegForm);
    void SignInStep();
    void SkipRegistrationStep();
    void KeepPlayingStep(const qor::Objects::QorUser& user);
    // The three buttons, both glow rects and the sparkles.
    void ToggleButtons(bool show);
    // The reading group and the bubble.
    void ToggleFtux(bool show);

    bool InProgress() const { return _inProgress; }
    engine::ui::Button* RegBackBtn() const { return _regBackBtn.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void EnsureStarted();
    void SubscribeKeepPlaying();
    void UnsubscribeKeepPlaying();
    // Bubble shown with the blocker catching input, the text, the pose, the tap line or not, the
    // reader's next button on and the reader's focus on the text.
    void ShowBubble(const char* text, FtuxDialogue::AvatarImageName pose, bool tapLine, bool blockerVisible);
    void HideBubbleOnTap();
    void PlayAttractAnimation();

    engine::Handle<engine::ui::Button> _regBackBtn;
    bool _keepPlayingSubscribed = false;
    bool _inProgress = false;
};

} // namespace Ftux
