/*
 * The tests play the bonus word star, the "Well Done!" banner and the long-word message on objects
 * built by hand, without loading a level. Time moves only when a test steps the runtime, so each
 * check sits just before or after a known point of a timeline. Spoken text is caught by a static
 * hook and collected in the fixture, which is why the static state is reset after each test.
 */
#include "game/data/DataManager.h"
#include "game/level/BonusWordCounter.h"
#include "game/level/ThemeWordFound.h"
#include "game/level/ThemeWordMessage.h"
#include "game/level/WellDone.h"
#include "game/shell/AudioController.h"

#include "framework/core/LocalFileKey.h"
#include "framework/core/Qor.h"
#include "framework/ui/SpeechHelper.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/io/TempFolder.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using engine::Object;
using engine::ui::RectTransform;

class Celebrations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runtime starts empty for each test, before the canvas and the objects under test are
        // created in it.
        engine::Runtime::Reset();
        folder.UseAsPersistentDataPath();
        qor::Utils::LocalFileKey::SetOverride("Tk9dummy0Key123");
        // The hook captures this fixture, so it must not outlive it. TearDown clears it together
        // with the other static settings.
        qor::Objects::Controllers::SpeechHelper::TextSpoken = [this](const std::string& text)
        { spoken.push_back(text); };
        // Sound effects are switched on here, independent of saved settings, because a test looks
        // for the sound of the glow.
        Controller::AudioController::SfxToggleReader = [] { return true; };
        Object::Create<RectTransform>("Canvas")->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override
    {
        engine::Runtime::Reset();
        qor::Objects::Controllers::SpeechHelper::ResetStatics();
        qor::Utils::LocalFileKey::ResetStatics();
        Controller::AudioController::ResetStatics();
        Utils::DataManager::ResetStatics();
    }
    static void Frame() { engine::Runtime::Current().Step(1.0f / 60.0f); }
    static void RunFor(double seconds) { engine::Runtime::Current().RunFor(seconds); }
    static Object* Ui(const std::string& name, Object* parent = nullptr)
    {
        return Object::Create<RectTransform>(name, parent);
    }

    // Builds the meter with the canvas group on the root and the star and counter as children, so
    // fading the root hides both while each can be scaled alone. Init is left to the caller, which
    // picks the starting count.
    LevelComponents::BonusWordCounter* BuildMeter()
    {
        Object* root = Ui("Meter");
        auto* meter = root->AddComponent<LevelComponents::BonusWordCounter>();
        meter->mainCanvas = root->AddComponent<engine::ui::CanvasGroup>();
        meter->mainRect = &Ui("Star", root)->TransformAs<RectTransform>();
        meter->counterText = Ui("Counter", root)->AddComponent<engine::text::Label>();
        // A test later finds the playing sound by this clip name, so the two strings must match.
        meter->audioClips = {engine::audio::AudioClip::Create("BonusWordStarChimes", 1.0f)};
        Frame();
        return meter;
    }

    // Each test gets a new fixture object and with it a new folder, so no saved data passes from
    // one test to the next.
    engine::TempFolder folder;
    std::vector<std::string> spoken;
};

TEST_F(Celebrations, TheFirstBonusWordPopsTheStarInBeforeTheCounterFlips)
{
    auto* meter = BuildMeter();
    meter->Init(0);
    // With a count of zero the star waits unseen at three times its size. The pop-in then shrinks
    // it to 1 while it becomes visible.
    EXPECT_EQ(meter->mainCanvas->Alpha(), 0);
    EXPECT_FLOAT_EQ(meter->mainRect->LocalScale().x, 3);

    engine::Sequence seq = meter->IncrementCounter(1);
    // Pop-in 0.15 s + pause 0.2 s, flip 0.15 + 0.15 s (text changes at 0.33 s), 0.05 s, glow 1.5 s.
    EXPECT_NEAR(seq.Duration(), 0.15 + 0.2 + 0.15 + 0.15 + 0.05 + 1.5, 1e-4);
    // The pop-in ended at 0.15 s, so the star is at full view while the counter still shows the
    // old number during the pause.
    RunFor(0.2);
    EXPECT_EQ(meter->mainCanvas->Alpha(), 1);
    EXPECT_FLOAT_EQ(meter->mainRect->LocalScale().x, 1);
    EXPECT_EQ(meter->counterText->Text(), "0");
    // Now at 0.4 s, just past the text change at 0.33 s.
    RunFor(0.2);
    EXPECT_EQ(meter->counterText->Text(), "1");
    RunFor(0.4); // the glow run has started with its chimes
    EXPECT_NE(Controller::AudioController::GetInstance()->SoundEffectSource("BonusWordStarChimes"), nullptr);
    EXPECT_TRUE(spoken.empty());
    // The total is now 2.5 s, beyond the whole length of 2.2 s. The count is announced late, as
    // nothing had been spoken at 0.8 s.
    RunFor(1.7);
    EXPECT_THAT(spoken, ::testing::ElementsAre("1 bonus words found"));
}

TEST_F(Celebrations, ARestoredMeterCountsOnWithoutAPopIn)
{
    auto* meter = BuildMeter();
    meter->Init(3);
    EXPECT_EQ(meter->mainCanvas->Alpha(), 1);
    EXPECT_FLOAT_EQ(meter->mainRect->LocalScale().x, 1);
    EXPECT_EQ(meter->counterText->Text(), "3");
    engine::Sequence seq = meter->IncrementCounter(4);
    // The flip's text change at 0.33 s comes after the shrink, and the regrowth waits for it.
    EXPECT_NEAR(seq.Duration(), 0.33 + 0.15 + 0.05 + 1.5, 1e-4);
    // At 0.3 s the shrink of 0.15 s is over and the counter is held at scale 0, so the text can
    // change at 0.33 s without being seen.
    RunFor(0.3);
    EXPECT_EQ(meter->counterText->Text(), "3");
    EXPECT_FLOAT_EQ(meter->counterText->GetTransform().LocalScale().x, 0);
    RunFor(0.1);
    EXPECT_EQ(meter->counterText->Text(), "4");

    // The same meter is set up again at 0.4 s, while its first run of 2.03 s has not ended. That
    // is why only the last spoken entry is checked below.
    meter->Init(11);
    meter->IncrementCounter(12);
    RunFor(2.5);
    EXPECT_EQ(spoken.back(), "12 bonus words found");
}

TEST_F(Celebrations, TheBannerLastsOneAndAHalfSeconds)
{
    Object* root = Ui("WellDone");
    auto* banner = root->AddComponent<LevelComponents::WellDone>();
    banner->mainCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    banner->logo = &Ui("Logo", root)->TransformAs<RectTransform>();
    banner->ResetScreen();
    EXPECT_EQ(banner->mainCanvasGroup->Alpha(), 0);
    EXPECT_FLOAT_EQ(banner->logo->LocalScale().x, 0);

    bool done = false;
    // The callback hangs on the returned sequence, so done tells when the whole banner has ended
    // and not just the growth of the logo.
    banner->ShowScreen().OnComplete([&done] { done = true; });
    EXPECT_EQ(banner->mainCanvasGroup->Alpha(), 1);
    EXPECT_TRUE(banner->mainCanvasGroup->BlocksRaycasts());
    RunFor(0.55);
    EXPECT_FLOAT_EQ(banner->logo->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(banner->logo->LocalScale().z, 0);
    EXPECT_THAT(spoken, ::testing::ElementsAre("Well Done!"));
    // The time is now 1.45 s, and the next step leads to 1.55 s, so the end is pinned between the
    // two.
    RunFor(0.9);
    EXPECT_FALSE(done);
    RunFor(0.1);
    EXPECT_TRUE(done);
}

TEST_F(Celebrations, ASecondLongWordIsCutShortByTheFirstOnesReset)
{
    Object* root = Ui("ThemeWordFound");
    auto* found = root->AddComponent<LevelComponents::ThemeWordFound>();
    found->mainCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    found->mainCanvasGroup->SetAlpha(0);
    Object* messageObject = Ui("Message", root);
    auto* message = messageObject->AddComponent<LevelComponents::ThemeWordMessage>();
    message->messageRect = &messageObject->TransformAs<RectTransform>();
    message->copy = "Awesome!";
    Frame();

    found->ShowScreen(0.5f);
    // The message object is active at once, but it stays unseen until the delay of 0.5 s is over
    // because the group's alpha is still 0.
    EXPECT_TRUE(messageObject->ActiveSelf());
    RunFor(0.4);
    EXPECT_EQ(found->mainCanvasGroup->Alpha(), 0);
    RunFor(0.2);
    EXPECT_EQ(found->mainCanvasGroup->Alpha(), 1);
    RunFor(0.1);
    EXPECT_THAT(spoken, ::testing::ElementsAre("Awesome!"));

    RunFor(0.3); // 1 s in: a second word, 0.5 s delay (it would show until 3.5 s)
    found->ShowScreen(0.5f);
    // At 2.4 s the first word is in the last moments of its span from 0.5 s to 2.5 s, and the
    // second has been due since 1.5 s.
    RunFor(1.4);
    EXPECT_EQ(found->mainCanvasGroup->Alpha(), 1);
    RunFor(0.2); // 2.6 s: the first one's reset hid everything and killed the second
    EXPECT_EQ(found->mainCanvasGroup->Alpha(), 0);
    EXPECT_FALSE(messageObject->ActiveSelf());
    // At 3.4 s the second word would still be showing if it had survived, so an alpha of 0 proves
    // that it was stopped and not just interrupted.
    RunFor(0.8);
    EXPECT_EQ(found->mainCanvasGroup->Alpha(), 0);
}

} // namespace
