/*
 * Guides the player through registering or signing in with one bubble whose tap action changes
 * from step to step. Callers and the three buttons enter the steps directly, and those steps start
 * the tutorial when needed. RegistrationStep and SignInStep then wait for the user-loaded event,
 * which leads to KeepPlayingStep, and a tap on that closing bubble runs FinishFtux. The event
 * subscription and the listener on the form's back button last beyond a single step, so both
 * FinishFtux and OnDestroy detach them.
 */
#include "game/tutorials/RegistrationFtux.h"

#include "game/shell/UtilFunctions.h"

#include "framework/account/UserFlow.h"
#include "framework/core/Qor.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"

namespace Ftux
{

using Pose = FtuxDialogue::AvatarImageName;

void RegistrationFtux::Start()
{
    // Clearing the listeners first leaves exactly one action on each button; a button not set in
    // the layout is skipped.
    auto bind = [](engine::ui::Button* button, std::function<void()> action) {
        if (!button)
            return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    };
    bind(registerBtn.Get(), [this] { RegistrationStep(true); });
    bind(signInBtn.Get(), [this] { SignInStep(); });
    bind(skipBtn.Get(), [this] { SkipRegistrationStep(); });
    // These two handlers keep _inProgress in step with the tutorial's events, and EnsureStarted
    // relies on that flag. They are set before BaseFtux::Start runs below.
    StartedEvent = engine::EventHandler<>([this] { _inProgress = true; });
    FinishedEvent = engine::EventHandler<>([this] { _inProgress = false; });
    if (Utils::UtilFunctions::IsObsolete())
        for (auto* glow : {registrationGlowTransform.Get(), registrationGlowCenterTransform.Get()})
            if (glow)
                glow->GetObject().SetActive(false);
    // Nothing shows after Start; the buttons and the bubble wait for a step to turn them on.
    ToggleButtons(false);
    ToggleFtux(false);
    BaseFtux::Start();
}

void RegistrationFtux::ToggleButtons(bool show)
{
    for (auto* button : {registerBtn.Get(), signInBtn.Get(), skipBtn.Get()})
        if (button)
            button->GetObject().SetActive(show);
    // Obsolete devices never show the glow.
    const bool glowShown = show && !Utils::UtilFunctions::IsObsolete();
    for (auto* glow : {registrationGlowTransform.Get(), registrationGlowCenterTransform.Get()})
        if (glow)
            glow->GetObject().SetActive(glowShown);
    // The particles follow show alone; the device check covers just the two glow rects.
    if (auto* particles = registrationParticleSystem.Get())
        particles->GetObject().SetActive(show);
}

void RegistrationFtux::ToggleFtux(bool show)
{
    if (auto* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(show);
    if (auto* bubble = ftuxDialogue.Get())
        bubble->GetObject().SetActive(show);
}

void RegistrationFtux::EnsureStarted()
{
    // Steps follow one another, such as upsell and then register, and only the first may start the
    // tutorial.
    if (!_inProgress)
        StartFtux();
}

void RegistrationFtux::SubscribeKeepPlaying()
{
    // The player can go from one form to the other, which calls this twice; the flag keeps it to
    // one subscription, so one user load gives one closing step.
    if (_keepPlayingSubscribed)
        return;
    qor::Qor::UserLoadedEvent += engine::Bind(this, &RegistrationFtux::KeepPlayingStep);
    _keepPlayingSubscribed = true;
}

void RegistrationFtux::UnsubscribeKeepPlaying()
{
    if (!_keepPlayingSubscribed)
        return;
    // Bind is called afresh here, so removal relies on two bindings of the same object and method
    // counting as equal.
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &RegistrationFtux::KeepPlayingStep);
    _keepPlayingSubscribed = false;
}

// The blocker's tap action is left alone, so each caller must set its own, before or after;
// otherwise a tap would still run the previous step's action.
void RegistrationFtux::ShowBubble(const char* text, Pose pose, bool tapLine, bool blockerVisible)
{
    ToggleFtux(true);
    FtuxDialogue* bubble = ftuxDialogue.Get();
    if (!bubble)
        return;
    bubble->SetBlockerActive(true);
    // Darkening takes 0.25 s, while going clear takes 0 s, so the form is not dimmed during a
    // fade.
    bubble->SetBlockerVisible(blockerVisible, blockerVisible ? 0.25f : 0.0f);
    bubble->SetText(text);
    bubble->SetAvatarSprite(pose);
    bubble->SetCallToActionText(TapAnywhereText);
    bubble->SetCallToActionTextActive(tapLine);
    bubble->SetPopoutActive(false);
    bubble->SetArrowActive(false);
    bubble->ReaderEnableNextBtn(true);
    bubble->ReaderSelectMainText();
}

// The tap only hides the bubble. The tutorial stays in progress, and a pending user load can still
// bring up the closing bubble.
void RegistrationFtux::HideBubbleOnTap()
{
    if (auto* bubble = ftuxDialogue.Get())
        bubble->SetBlockerBtnAction([this] { ToggleFtux(false); });
}

void RegistrationFtux::PlayAttractAnimation()
{
    // Everything is inserted at 0.3 s, so the parts run side by side: the callback resets the
    // colour and starts the particles while strength and scale rise until 0.5 s.
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.InsertCallback(
        0.3f,
        [this]
        {
            for (const auto& material : {registrationGlowMaterial, registrationGlowCenterMaterial})
                if (material)
                    material->SetColor(GlowColor, engine::Color(1, 1, 1, 1));
            if (auto* particles = registrationParticleSystem.Get())
                particles->Play();
        });
    // Each lambda holds its own shared pointer, so the material stays alive as long as the tween
    // does.
    for (const auto& material : {registrationGlowMaterial, registrationGlowCenterMaterial})
        if (material)
            sequence.Insert(0.3f, engine::Tweens::To<float>(
                                      [material] { return material->GetFloat(NoiseAlpha); },
                                      [material](float value) { material->SetFloat(NoiseAlpha, value); },
                                      2.0f, 0.2f));
    if (auto* glow = registrationGlowTransform.Get())
        sequence.Insert(0.3f, engine::Tweens::Scale(*glow, 1.0f, 0.2f));
    sequence.SetTarget(this);
}

void RegistrationFtux::UpsellStep()
{
    EnsureStarted();
    // Coming back from the registration form shows the upsell again: the form's back button runs
    // this step, once however often the upsell shows.
    if (!_regBackBtn)
        if (engine::Object* container = engine::Object::Find(BackBtnContainerName))
            _regBackBtn = container->GetComponentInChildren<engine::ui::Button>(true);
    // Still null if the container was not found; the next upsell then searches again.
    if (engine::ui::Button* back = _regBackBtn.Get())
    {
        // Only this step's own listener is removed, because the button belongs to the form and its
        // other listeners must stay.
        back->onClick.RemoveListener(engine::Bind(this, &RegistrationFtux::UpsellStep));
        back->onClick.AddListener(engine::Bind(this, &RegistrationFtux::UpsellStep));
    }
    // A tap outside the buttons counts as skipping.
    if (auto* bubble = ftuxDialogue.Get())
        bubble->SetBlockerBtnAction([this] { SkipRegistrationStep(); });
    ShowBubble(StartingDialogueText, Pose::Happy, false, true);
    ToggleButtons(true);
    PlayAttractAnimation();
}

void RegistrationFtux::SkipRegistrationStep()
{
    EnsureStarted();
    ToggleButtons(false);
    ShowBubble(SkipRegistrationText, Pose::Happy, true, true);
    HideBubbleOnTap();
    // Raised last, so listeners run when the farewell bubble is already set up.
    SkippedEvent.Invoke();
}

void RegistrationFtux::RegistrationStep(bool loadRegForm)
{
    EnsureStarted();
    SubscribeKeepPlaying();
    // With loadRegForm false, the step still shows its bubble and listens for the user load, but
    // opens no form.
    if (loadRegForm && qor::UserFlow::Instance)
        qor::UserFlow::Instance->LoadDefaultRegistrationForm();
    ToggleButtons(false);
    // The blocker catches taps but stays clear: the form under it remains visible.
    ShowBubble(RegistrationText, Pose::PointingDown, true, false);
    HideBubbleOnTap();
}

void RegistrationFtux::SignInStep()
{
    EnsureStarted();
    SubscribeKeepPlaying();
    if (qor::UserFlow::Instance)
        qor::UserFlow::Instance->LoadLogin();
    ToggleButtons(false);
    // Unlike registration, signing in shows no bubble; the tutorial comes back into view when the
    // user has loaded.
    ToggleFtux(false);
}

void RegistrationFtux::KeepPlayingStep(const qor::Objects::QorUser& /*user*/)
{
    // Makes the step run once per subscription. A later load would otherwise show the bubble again
    // and move its anchor by another -0.5, since the offsets add up.
    UnsubscribeKeepPlaying();
    ShowBubble(KeepPlayingText, Pose::HandsRaised, true, true);
    if (auto* bubble = ftuxDialogue.Get())
    {
        bubble->MoveAnchor(0, -FtuxDialogueOffset);
        bubble->SetBlockerBtnAction([this] { FinishFtux(); });
    }
}

void RegistrationFtux::FinishFtux()
{
    BaseFtux::FinishFtux();
    if (auto* bubble = ftuxDialogue.Get())
        bubble->Clear();
    ToggleFtux(false);
    // Left attached, the form's back button would run UpsellStep and start the finished tutorial
    // again.
    if (engine::ui::Button* back = _regBackBtn.Get())
        back->onClick.RemoveListener(engine::Bind(this, &RegistrationFtux::UpsellStep));
    UnsubscribeKeepPlaying();
}

void RegistrationFtux::OnDestroy()
{
    // The event is static and the back button belongs to the form, so both can outlive this
    // component and must not keep a binding to it.
    UnsubscribeKeepPlaying();
    if (engine::ui::Button* back = _regBackBtn.Get())
        back->onClick.RemoveListener(engine::Bind(this, &RegistrationFtux::UpsellStep));
}

} // namespace Ftux
