/*
 * Drives the registration and rewards tutorials through scenes built by hand, pressing buttons,
 * raising framework events and stepping the runtime so that start-up code and animations run. The
 * first fixture supplies a canvas and a wired registration tutorial; the second derives from it,
 * adds a host, a promo manager and a bar button, and starts a rewards tutorial during its set-up.
 * Static framework events such as the user load are raised by the tests themselves, in place of a
 * real sign-in or a real dropdown. Outcomes are read from dialogue texts, glow materials, listener
 * counts and the finished state.
 */
#include "../base/GameSceneFixture.h"

#include "game/level/SceneParts.h"
#include "game/tutorials/FtuxDialogue.h"
#include "game/tutorials/RegistrationFtux.h"
#include "game/tutorials/RewardsFtux.h"

#include "framework/exchange/PromoManager.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleButton.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

#include <memory>

namespace
{

using Ftux::RegistrationFtux;
using Ftux::RewardsFtux;
namespace Parts = Controller::SceneParts;

// Base for both groups of tests. The canvas made in SetUp is the parent of what the helpers build,
// so a derived SetUp has to call this one before it uses root.
class SignUpTutorials : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        root = Ui("Canvas");
        root->AddComponent<engine::ui::Canvas>();
    }
    // Advances the runtime in frames of 0.02 s until the given time is covered, so 0.6 s takes
    // about 30 frames. Rounding in the running sum can add a frame, which is why the tests look at
    // values after an animation has ended and not at an exact moment.
    void RunFor(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.02)
            RT().Step(0.02f);
    }

    // Builds the tutorial with its parts filled in by hand. They are assigned before the frame is
    // stepped, because start-up code runs in that frame and should find them in place.
    RegistrationFtux* Registration()
    {
        engine::Object* object = Parts::Stretched("Registration Ftux", root);
        auto* tutorial = object->AddComponent<RegistrationFtux>();
        tutorial->ftuxDialogue = Parts::DialogueBubble(object, 300);
        tutorial->registerBtn = Parts::ButtonObject("Register Button", object, {100, 100});
        tutorial->signInBtn = Parts::ButtonObject("Sign In Button", object, {100, 100});
        tutorial->skipBtn = Parts::ButtonObject("Skip Button", object, {100, 100});
        engine::Object* glow = Parts::Placed("Glow", object, {100, 100});
        // The glow begins at scale zero, so a later scale of 1 has to come from the tutorial's own
        // animation.
        Parts::Rect(glow).SetLocalScale({0, 0, 0});
        tutorial->registrationGlowTransform = &Parts::Rect(glow);
        tutorial->registrationGlowMaterial = std::make_shared<engine::ui::Material>("Glow");
        tutorial->registrationGlowCenterMaterial = std::make_shared<engine::ui::Material>("Glow Center");
        tutorial->registrationParticleSystem =
            Parts::Ui("Sparkles", object)->AddComponent<engine::fx::ParticleSystem>();
        RT().Step(0.016f);
        return tutorial;
    }

    engine::Object* root = nullptr;
};

// Every step starts the tutorial once; the upsell lights the glow, skipping leaves the tutorial
// unfinished, and only a user loaded after a registration step leads to the closing bubble and the
// stored finish.
TEST_F(SignUpTutorials, RegistrationRunsFromTheUpsellToAUserLoad)
{
    RegistrationFtux* tutorial = Registration();
    int started = 0, skipped = 0, finished = 0;
    tutorial->StartedEvent += [&] { ++started; };
    tutorial->SkippedEvent += [&] { ++skipped; };
    tutorial->FinishedEvent += [&] { ++finished; };
    // Start-up has already hidden the bubble and the button, although no step has been called yet.
    EXPECT_FALSE(tutorial->ftuxDialogue->GetObject().ActiveSelf());
    EXPECT_FALSE(tutorial->registerBtn->GetObject().ActiveSelf());

    tutorial->UpsellStep();
    EXPECT_TRUE(tutorial->InProgress());
    EXPECT_TRUE(tutorial->ftuxDialogue->GetObject().ActiveSelf());
    EXPECT_EQ(tutorial->ftuxDialogue->Text(), RegistrationFtux::StartingDialogueText);
    EXPECT_TRUE(tutorial->registerBtn->GetObject().ActiveSelf());
    // The noise alpha is still 0 when the step has just begun and reaches 2 through the animation,
    // which is over once about 0.6 s have been played.
    EXPECT_FLOAT_EQ(tutorial->registrationGlowMaterial->GetFloat(RegistrationFtux::NoiseAlpha), 0);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(tutorial->registrationGlowMaterial->GetFloat(RegistrationFtux::NoiseAlpha), 2);
    EXPECT_FLOAT_EQ(tutorial->registrationGlowCenterMaterial->GetFloat(RegistrationFtux::NoiseAlpha), 2);
    EXPECT_EQ(tutorial->registrationGlowMaterial->GetColor(RegistrationFtux::GlowColor),
              engine::Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(tutorial->registrationGlowTransform->LocalScale().x, 1);
    EXPECT_TRUE(tutorial->registrationParticleSystem->IsPlaying());

    tutorial->ftuxDialogue->blockerBtn->Press(); // a tap beside the buttons skips
    EXPECT_EQ(tutorial->ftuxDialogue->Text(), RegistrationFtux::SkipRegistrationText);
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(tutorial->registerBtn->GetObject().ActiveSelf());
    // The first tap swapped the upsell for the skip text; this second one closes the bubble.
    // Skipping does not count as finishing.
    tutorial->ftuxDialogue->blockerBtn->Press();
    EXPECT_FALSE(tutorial->ftuxDialogue->GetObject().ActiveSelf());
    EXPECT_FALSE(tutorial->IsFinished());

    // Twice: one subscription to the user load all the same.
    tutorial->RegistrationStep(false);
    tutorial->SignInStep();
    tutorial->RegistrationStep(false);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(tutorial->ftuxDialogue->Text(), RegistrationFtux::RegistrationText);
    // The anchor is read just before the user load, so the check below measures the move made by
    // the load alone. A handler subscribed twice would lower the bubble by twice the offset.
    const float anchorY = tutorial->ftuxDialogue->anchor->AnchorMin().y;
    qor::Qor::UserLoadedEvent.Invoke(qor::Objects::QorUser{});
    EXPECT_EQ(tutorial->ftuxDialogue->Text(), RegistrationFtux::KeepPlayingText);
    EXPECT_FLOAT_EQ(tutorial->ftuxDialogue->anchor->AnchorMin().y,
                    anchorY - RegistrationFtux::FtuxDialogueOffset);
    // A repeated load must not lower the bubble a second time, so the expected height is the same
    // as after the first.
    qor::Qor::UserLoadedEvent.Invoke(qor::Objects::QorUser{});
    EXPECT_FLOAT_EQ(tutorial->ftuxDialogue->anchor->AnchorMin().y,
                    anchorY - RegistrationFtux::FtuxDialogueOffset);

    tutorial->ftuxDialogue->blockerBtn->Press();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(tutorial->IsFinished());
    EXPECT_FALSE(tutorial->InProgress());
    EXPECT_FALSE(tutorial->ftuxDialogue->GetObject().ActiveSelf());
}

// The registration form's back button brings the upsell back, hooked once however often the upsell
// shows, and unhooked when the tutorial finishes.
TEST_F(SignUpTutorials, TheFormsBackButtonShowsTheUpsellAgain)
{
    // The button is not assigned to the tutorial anywhere. The tutorial has to find it in the
    // scene by itself, which the check of RegBackBtn confirms.
    engine::Object* container = Parts::Ui("BackBtnContainer", root);
    engine::ui::Button* back = Parts::ButtonObject("Back", container, {100, 100});
    RegistrationFtux* tutorial = Registration();
    // Listeners already on the button are counted first, so the checks hold whatever else is
    // hooked to it: the first upsell makes others + 1, and the second must not make others + 2.
    const int others = back->onClick.ListenerCount();

    tutorial->UpsellStep();
    tutorial->UpsellStep();
    EXPECT_EQ(tutorial->RegBackBtn(), back);
    EXPECT_EQ(back->onClick.ListenerCount(), others + 1);
    tutorial->RegistrationStep(false);
    back->Press();
    EXPECT_EQ(tutorial->ftuxDialogue->Text(), RegistrationFtux::StartingDialogueText);
    EXPECT_EQ(back->onClick.ListenerCount(), others + 1);

    tutorial->FinishFtux();
    EXPECT_EQ(back->onClick.ListenerCount(), others);
}

// Adds what the rewards tutorial works with around it. The surroundings get a frame of their own
// first, and the tutorial is created and started in the next one, so every test here begins with
// the tutorial already showing.
class RewardsTutorial : public SignUpTutorials
{
protected:
    void SetUp() override
    {
        SignUpTutorials::SetUp();
        host = AddHost();
        promos = Parts::Ui("Promo Manager", nullptr)->AddComponent<qor::PromoManager>();
        barButton = Parts::ButtonObject("Rewards Button", root, {120, 120});
        barReader = barButton->GetObject().AddComponent<engine::access::AccessibleButton>();
        // Switched off here so that the tutorial's start can be seen to turn it on.
        barReader->SetEnabled(false);
        RT().Step(0.016f);

        engine::Object* object = Parts::Stretched("Rewards Ftux", root);
        tutorial = object->AddComponent<RewardsFtux>();
        tutorial->canvasGroup = Parts::HiddenGroup(object);
        tutorial->startingDialogue = Parts::DialogueBubble(object, 300);
        tutorial->effectsContainer = &Parts::Rect(Parts::Ui("Effects", object));
        engine::Object* glow = Parts::Placed("Glow", &tutorial->effectsContainer->GetObject(), {100, 100});
        Parts::Rect(glow).SetLocalScale({0, 0, 0});
        tutorial->rewardsGlowTransform = &Parts::Rect(glow);
        tutorial->rewardsGlowMaterial = std::make_shared<engine::ui::Material>("Glow");
        tutorial->accessibleRewardsBtn = Parts::ButtonObject("Reader Rewards", object, {100, 100});
        // The button is handed over before the frame in which the tutorial starts, since that
        // start also lifts this button above the blocker.
        tutorial->SetupRewardsButton(&barButton->GetObject());
        RT().Step(0.016f); // the tutorial starts
    }
    bool PromosRunning() const { return promos->Processing; }

    Controller::QorFrameworkController* host = nullptr;
    qor::PromoManager* promos = nullptr;
    engine::ui::Button* barButton = nullptr;
    engine::access::AccessibleButton* barReader = nullptr;
    RewardsFtux* tutorial = nullptr;
};

// Created and set up by the lobby, the tutorial shows by itself, lifting the bar's button over its
// blocker; a press of the button finishes it, and promos resume at the next close of the rewards
// dropdown or the exchange that happens while the exchange is not open.
TEST_F(RewardsTutorial, ShowsOnStartAndResumesPromosOnlyOnceTheExchangeHasClosed)
{
    EXPECT_FLOAT_EQ(tutorial->canvasGroup->Alpha(), 1);
    EXPECT_EQ(tutorial->startingDialogue->Text(), RewardsFtux::STARTING_DIALOGUE_TEXT);
    EXPECT_TRUE(barReader->Enabled());
    // The lift is a canvas on the button itself with its own sorting. The pointer is asserted
    // because the next check reads through it.
    auto* lifted = barButton->GetObject().GetComponent<engine::ui::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->OverrideSorting());
    RunFor(0.6);
    EXPECT_FLOAT_EQ(tutorial->rewardsGlowMaterial->GetFloat(RewardsFtux::NoiseAlpha), 2);

    qor::Qor::PrizeButtonClickedEvent.Invoke();
    EXPECT_TRUE(tutorial->IsFinished());
    EXPECT_FLOAT_EQ(tutorial->canvasGroup->Alpha(), 0);
    // Finishing hides the group at once, but the glow fades and shrinks over time, so its zeros
    // are checked after another 0.3 s.
    RunFor(0.3);
    EXPECT_FLOAT_EQ(tutorial->rewardsGlowMaterial->GetFloat(RewardsFtux::NoiseAlpha), 0);
    EXPECT_FLOAT_EQ(tutorial->rewardsGlowTransform->LocalScale().x, 0);
    EXPECT_FALSE(PromosRunning());

    // The dropdown closes while the exchange is still open, so promos stay paused. The flag is
    // then cleared before the exchange's close event is raised, because the flag must already be
    // false when that event arrives.
    host->RedemptionCenterOpen = true;
    qor::Qor::PrizeDropdownClosedEvent.Invoke();
    EXPECT_FALSE(PromosRunning());
    host->RedemptionCenterOpen = false;
    qor::Qor::RedemptionCenterClosedEvent.Invoke();
    EXPECT_TRUE(PromosRunning());
}

// Unlike a press of the prize button, a tap on the bubble's blocker needs no later close event:
// finishing and resuming promos both happen within the press.
TEST_F(RewardsTutorial, ABlockerTapResumesPromosAtOnce)
{
    tutorial->startingDialogue->blockerBtn->Press();
    EXPECT_TRUE(tutorial->IsFinished());
    EXPECT_TRUE(PromosRunning());
}

} // namespace
