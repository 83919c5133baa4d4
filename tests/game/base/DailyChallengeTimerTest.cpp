/*
 * Tests the speed round's countdown by stepping the runtime by hand and reading the time left, the
 * label, the pause button and the audio controller's sources. Init sets the time and StartTimerExt
 * starts the countdown; pausing or stopping keeps the time left. The steps of 0.25 and 0.5 seconds
 * are exact in binary, so the tests can land precisely on the limits of ten seconds and zero.
 */
#include "GameSceneFixture.h"

#include "game/level/DailyChallengeTimer.h"

#include "engine/audio/AudioSource.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace
{

using Controller::AudioController;
using GameObjects::DailyChallengeTimer;

class RoundTimer : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        auto* root = Ui("Timer");
        timer = root->AddComponent<DailyChallengeTimer>();
        label = Ui("Label", root)->AddComponent<engine::text::Label>();
        auto* buttonObject = Ui("Pause", root);
        image = buttonObject->AddComponent<engine::ui::Image>();
        button = buttonObject->AddComponent<engine::ui::Button>();
        timer->timerLabel = label;
        timer->pauseBtn = button;
        timer->audioClips = {engine::audio::AudioClip::Create("BgMusicLast", 30),
                             engine::audio::AudioClip::Create("TimeEnding", 10)};
        timer->TimeUp = [this] { ++timeUps; };
        timer->Pause = [this] { ++pauses; };
    }

    // Asks the audio controller whether the sound has a source, while the timer's own IsTicking
    // reports the timer's state; the tests compare both.
    bool Ticking() const
    {
        return AudioController::GetInstance()->SoundEffectSource("TimeEnding") != nullptr;
    }
    std::string MusicClip() const
    {
        auto* source = AudioController::GetInstance()->ActiveSource();
        return source && source->Clip() ? source->Clip()->Name() : std::string();
    }

    DailyChallengeTimer* timer = nullptr;
    engine::text::Label* label = nullptr;
    engine::ui::Image* image = nullptr;
    engine::ui::Button* button = nullptr;
    int timeUps = 0;
    int pauses = 0;
};

TEST(RoundTimerFormat, MinutesAndSecondsWithTheFractionDropped)
{
    const struct
    {
        // 59.9 shows 00:59, yet 9.9996 shows 00:10, being within a millisecond of the whole
        // second. Negative times show as zero, and 3605 shows 00:05 because full hours are left
        // out.
        float seconds;
        const char* text;
    } cases[] = {{90, "01:30"}, {59.9f, "00:59"}, {75, "01:15"}, {0, "00:00"}, {-3.5f, "00:00"},
                 {3605, "00:05"}, {9.9996f, "00:10"}};
    for (const auto& c : cases)
        EXPECT_EQ(DailyChallengeTimer::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST_F(RoundTimer, InitShowsTheTimeAndWaitsForStart)
{
    timer->Init(90);
    EXPECT_EQ(label->Text(), "01:30");
    // Two seconds pass before the start and must not count: the time stays at 90, and only the
    // next two bring it to 88.
    RT().RunFor(2.0, 0.5f);
    EXPECT_FLOAT_EQ(timer->GetTime(), 90);
    EXPECT_EQ(label->Text(), "01:30");

    timer->StartTimerExt();
    EXPECT_TRUE(timer->GetPauseButtonState());
    RT().RunFor(2.0, 0.5f);
    EXPECT_FLOAT_EQ(timer->GetTime(), 88);
    EXPECT_EQ(label->Text(), "01:28");
}

TEST_F(RoundTimer, PauseKeepsTheTimeAndTheClosingSoundsStartOnlyBelowTen)
{
    timer->Init(12.5f);
    timer->StartTimerExt();
    RT().RunFor(0.5, 0.5f);
    button->Press(); // the pause button's action
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(timer->IsPaused());
    EXPECT_NEAR(image->GetColor().r, 0.49f, 1e-6);
    // The three paused seconds cost nothing: 12.5 less the first half second stays at 12.
    RT().RunFor(3.0, 0.5f);
    EXPECT_FLOAT_EQ(timer->GetTime(), 12.0f);

    timer->UnPauseTimer();
    EXPECT_FLOAT_EQ(image->GetColor().r, 1.0f);
    RT().RunFor(2.0, 0.5f); // exactly 10 s left: not yet
    EXPECT_FLOAT_EQ(timer->GetTime(), 10.0f);
    EXPECT_FALSE(timer->IsTicking());
    EXPECT_FALSE(Ticking());

    // This step leaves 9.5 seconds, the first time below ten, so the ticking and the closing music
    // start together.
    RT().Step(0.5f);
    EXPECT_TRUE(timer->IsTicking());
    EXPECT_TRUE(Ticking());
    EXPECT_EQ(MusicClip(), "BgMusicLast");
}

TEST_F(RoundTimer, TimeUpComesInTheFirstFrameBelowZeroAndOnlyOnce)
{
    timer->Init(1.0f);
    timer->StartTimerExt();
    // Four steps of 0.25 bring the time to exactly zero, which does not yet count as time up; the
    // next step goes below it.
    for (int i = 0; i < 4; ++i)
        RT().Step(0.25f);
    EXPECT_FLOAT_EQ(timer->GetTime(), 0.0f);
    EXPECT_EQ(timeUps, 0);

    RT().Step(0.25f);
    EXPECT_EQ(timeUps, 1);
    EXPECT_FALSE(timer->GetPauseButtonState());
    EXPECT_EQ(label->Text(), "00:00"); // never a negative time

    RT().RunFor(2.0, 0.25f);
    EXPECT_EQ(timeUps, 1);
}

TEST_F(RoundTimer, StopTimerSilencesTheTickingAndNeverRaisesTimeUp)
{
    timer->Init(5.0f);
    timer->StartTimerExt();
    RT().RunFor(2.0, 0.5f);
    ASSERT_TRUE(Ticking());

    timer->StopTimer(); // goal reached at 3 s
    EXPECT_FALSE(Ticking());
    EXPECT_FALSE(timer->GetPauseButtonState());
    // Five seconds is more than the 3 left, so a timer still running would have raised TimeUp
    // here.
    RT().RunFor(5.0, 0.5f);
    EXPECT_EQ(timeUps, 0);
    EXPECT_FLOAT_EQ(timer->GetTime(), 3.0f);

    // A later start continues from the time left; the closing sounds do not start again.
    timer->StartTimerExt();
    // With 3 seconds left, half-second steps first go below zero after 3.5 seconds, within these
    // four.
    RT().RunFor(4.0, 0.5f);
    EXPECT_EQ(timeUps, 1);
    EXPECT_FALSE(Ticking());
}

} // namespace
