/*
 * Walks through the three screens of the how-it-works overlay and the ways to close it. The
 * fixture builds the overlay from bare objects, the tests call Init, press its buttons and run
 * simulated time, and the results are read from alphas, raycast flags, circle colours and sound
 * sources. Times are chosen to fall inside or just after a fade or delay. Whether the overlay is
 * still there is asked through the handle.
 */
#include "../base/GameSceneFixture.h"

#include "game/shell/AudioController.h"
#include "game/tutorials/HowItWorksController.h"
#include "game/widgets/BorderedCircle.h"
#include "game/widgets/LayeredText.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace
{

using Controller::AudioController;
using Controller::HowItWorksController;
using engine::audio::AudioClip;

class HowItWorks : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // Fetched after the base SetUp has run, and used by Sound to look up what the overlay
        // played.
        audio = AudioController::GetInstance();
        auto* root = Ui("How It Works");
        overlay = root->AddComponent<HowItWorksController>();
        overlay->mainCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
        overlay->backToLobbyBtn = Ui("Back", root)->AddComponent<engine::ui::Button>();
        overlay->nextScreenBtn = Ui("Next", root)->AddComponent<engine::ui::Button>();
        auto* label = Ui("Next Label", root);
        overlay->nextScreenBtnLabel = label->AddComponent<GameObjects::LayeredText>();
        overlay->nextScreenBtnLabel->background = Ui("Bg", label)->AddComponent<engine::text::Label>();
        overlay->nextScreenBtnLabel->foreground = Ui("Fg", label)->AddComponent<engine::text::Label>();
        for (int i = 0; i < 3; ++i)
        {
            auto* object = Ui("Circle", root);
            auto* circle = object->AddComponent<GameObjects::BorderedCircle>();
            circle->bg = Ui("Bg", object)->AddComponent<engine::ui::Image>();
            circle->border = Ui("Border", object)->AddComponent<engine::ui::Image>();
            // Called after bg and border are set, as these are the images that carry the colours
            // CurrentCircle compares.
            circle->SetDefaultColors();
            overlay->progressCircles.push_back(circle);
        }
        overlay->hiw1 = Ui("HIW 1", root)->AddComponent<engine::ui::CanvasGroup>();
        overlay->hiw2 = Ui("HIW 2", root)->AddComponent<engine::ui::CanvasGroup>();
        overlay->hiw3 = Ui("HIW 3", root)->AddComponent<engine::ui::CanvasGroup>();
        // The names are the ones Sound looks up. At 5 s the clips outlast the spans between
        // presses, so a time of 0 means a restart and not a clip that ran out.
        overlay->audioClips = {AudioClip::Create("Start", 5), AudioClip::Create("Button", 5)};
        handle = overlay;
    }

    float Alpha(int screen) const
    {
        // Screens are numbered from 1 to 3, as in the field names, hence the - 1 below.
        const engine::Handle<engine::ui::CanvasGroup>* groups[] = {&overlay->hiw1, &overlay->hiw2, &overlay->hiw3};
        return (*groups[screen - 1])->Alpha();
    }
    // Which circle shows as current (-1: none, -2: more than one).
    int CurrentCircle() const
    {
        // A circle counts when both of its colours match. The second match turns the result into
        // -2, and a third leaves it there.
        int current = -1;
        for (int i = 0; i < 3; ++i)
            if (overlay->progressCircles[i]->bg->GetColor() == HowItWorksController::CurrentCircleBgColor &&
                overlay->progressCircles[i]->border->GetColor() == HowItWorksController::CurrentCircleBorderColor)
                current = current == -1 ? i : -2;
        return current;
    }
    // Null for a clip that has not been played yet: "Button" has no source until the first press.
    engine::audio::AudioSource* Sound(const char* name) const { return audio->SoundEffectSource(name); }

    AudioController* audio = nullptr;
    HowItWorksController* overlay = nullptr;
    // Reads null once the overlay is destroyed, while the plain pointer above would dangle. After
    // a close the tests must ask this one.
    engine::Handle<HowItWorksController> handle;
};

TEST_F(HowItWorks, NextLeadsThroughTheThreeScreens)
{
    overlay->Init();
    EXPECT_EQ(overlay->nextScreenBtnLabel->GetStringValue(), "NEXT");
    EXPECT_FLOAT_EQ(overlay->mainCanvasGroup->Alpha(), 1);
    EXPECT_TRUE(overlay->mainCanvasGroup->BlocksRaycasts());
    // Input and circle belong to the first screen straight after Init; its alpha is checked after
    // 0.3 s, when the fade is over.
    EXPECT_TRUE(overlay->hiw1->BlocksRaycasts());
    EXPECT_FALSE(overlay->hiw2->BlocksRaycasts());
    EXPECT_EQ(CurrentCircle(), 0);
    ASSERT_NE(Sound("Start"), nullptr);
    EXPECT_EQ(Sound("Button"), nullptr);
    RT().RunFor(0.3);
    EXPECT_FLOAT_EQ(Alpha(1), 1);

    // Screen 2: the first screen fades out in 0.1 s before the second fades in over 0.2 s.
    RT().RunFor(0.2);
    // The start sound must have run for a while, or the time of 0 after the press would not prove
    // that it began anew.
    EXPECT_GT(Sound("Start")->Time(), 0.4f);
    overlay->nextScreenBtn->Press();
    EXPECT_NE(Sound("Button"), nullptr);
    EXPECT_FLOAT_EQ(Sound("Start")->Time(), 0); // each screen plays its start sound
    // The circle and the input move on with the press itself, ahead of the fades.
    EXPECT_EQ(CurrentCircle(), 1);
    EXPECT_TRUE(overlay->hiw2->BlocksRaycasts());
    // 0.08 s is within the first fade of 0.1 s: the old screen is below half and the new one has
    // not begun.
    RT().RunFor(0.08);
    EXPECT_LT(Alpha(1), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(2), 0);
    // 0.38 s after the press both fades, 0.1 s and 0.2 s, are over.
    RT().RunFor(0.3);
    EXPECT_FLOAT_EQ(Alpha(1), 0);
    EXPECT_FLOAT_EQ(Alpha(2), 1);
    EXPECT_EQ(overlay->nextScreenBtnLabel->GetStringValue(), "NEXT");

    RT().RunFor(0.2);
    overlay->nextScreenBtn->Press();
    EXPECT_FLOAT_EQ(Sound("Start")->Time(), 0);
    EXPECT_EQ(overlay->nextScreenBtnLabel->GetStringValue(), "GOT IT!");
    EXPECT_EQ(CurrentCircle(), 2);
    RT().RunFor(0.08);
    EXPECT_FLOAT_EQ(Alpha(3), 0);
    RT().RunFor(0.3);
    EXPECT_FLOAT_EQ(Alpha(2), 0);
    EXPECT_FLOAT_EQ(Alpha(3), 1);
    // Reaching the last screen does not close the overlay; that takes another press.
    EXPECT_TRUE(handle.Get());
}

TEST_F(HowItWorks, BackOnTheFirstScreenClosesAtOnceWithoutASound)
{
    overlay->Init();
    overlay->backToLobbyBtn->Press();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(Sound("Button"), nullptr);
    // Time runs on after the close, so that a fade still working on the destroyed overlay would
    // come to light. The first screen has had no time to fade in here.
    RT().RunFor(0.5);
}

TEST_F(HowItWorks, BackDuringAScreenChangeStopsItsFades)
{
    overlay->Init();
    RT().RunFor(0.3);
    overlay->nextScreenBtn->Press();
    // In the middle of the 0.1 s fade-out, with the fade-in of the second screen still to come.
    RT().RunFor(0.05);
    overlay->backToLobbyBtn->Press();
    EXPECT_EQ(handle.Get(), nullptr);
    RT().RunFor(0.5);
}

TEST_F(HowItWorks, GotItClosesAfterItsSoundAndASecondTapDoesNoHarm)
{
    overlay->Init();
    // A press during the fades is not ignored: two in a row lead to the third screen.
    overlay->nextScreenBtn->Press();
    overlay->nextScreenBtn->Press();
    RT().RunFor(0.5);
    // Tapped twice within the delay, and back on top of it.
    overlay->nextScreenBtn->Press();
    RT().RunFor(0.1);
    overlay->nextScreenBtn->Press();
    // The second tap plays its sound again from the start, although the close is already on its
    // way.
    EXPECT_FLOAT_EQ(Sound("Button")->Time(), 0);
    // 0.25 s after the first tap, short of the 0.3 s delay, so the back button is what closes the
    // overlay.
    RT().RunFor(0.15);
    EXPECT_NE(handle.Get(), nullptr);
    overlay->backToLobbyBtn->Press();
    EXPECT_EQ(handle.Get(), nullptr);
    RT().RunFor(0.5);

    // Without the back tap the close comes 0.3 s after the first GOT IT!.
    auto* again = Ui("Again")->AddComponent<HowItWorksController>();
    again->nextScreenBtn = Ui("Next", &again->GetObject())->AddComponent<engine::ui::Button>();
    engine::Handle<HowItWorksController> second = again;
    again->Init();
    again->nextScreenBtn->Press();
    again->nextScreenBtn->Press();
    // The third press is the GOT IT! tap that starts the delay; the first two change screens.
    again->nextScreenBtn->Press();
    RT().RunFor(0.25);
    EXPECT_NE(second.Get(), nullptr);
    // A tap at 0.25 s must not start the delay again. The overlay is gone at 0.35 s, whereas a new
    // delay would have kept it until 0.55 s.
    again->nextScreenBtn->Press();
    RT().RunFor(0.1);
    EXPECT_EQ(second.Get(), nullptr);
    RT().RunFor(0.5);
}

} // namespace
