/*
 * Checks what the letter wheel shows, speaks and plays once a submitted word is turned down, and
 * how long that lasts. The feedback tests drag across letters and release; the submission reaches
 * the owner's onSubmit callback, which reports an error back to the wheel, and RunFor then moves
 * time on. Times add up over successive RunFor calls, so adding one shifts all the later checks in
 * that test.
 */
#include "WheelFixture.h"

#include "engine/audio/AudioSource.h"

using namespace leveltest;
using Strings = std::vector<std::string>;

namespace
{

class LetterWheelFeedback : public WheelFixture
{
protected:
    // Drags C-A-T and releases; the owner answers with `answer`.
    void SubmitCat(std::function<void(const std::string&)> answer)
    {
        // The answer must be in place before the drag ends, because the word is submitted during
        // these calls.
        owner->onSubmit = std::move(answer);
        Drag({0, 1, 2});
        Up(ScreenOf(2));
    }
    bool SoundPlayed(const std::string& name) const
    {
        auto* audio = Controller::AudioController::GetInstance();
        auto* source = audio->SoundEffectSource(name);
        // A sound without a source counts as not played, so asking for one that never started
        // gives false, not a null dereference.
        return source && source->IsPlaying();
    }
};

} // namespace

TEST_F(LetterWheelFeedback, WordNotFoundTurnsRedShakesAndClearsAtOnePointOneSeconds)
{
    InitWheel({"C", "A", "T"});
    // Taken before the shake starts, as the position the display must return to.
    const Vector3 displayStart = wheel->wordDisplayRect->LocalPosition();
    SubmitCat([this](const std::string& w) { wheel->UserWordNotValidError(w); });

    EXPECT_EQ(wheel->wordDisplayHeader->Text(), "Word Not Found");
    EXPECT_EQ(wheel->wordDisplayHeader->Font(), errorFont);
    EXPECT_EQ(wheel->wordDisplay->Font(), errorFont);
    // The message is set at once but is still transparent at 0.05 s; by 0.15 s it is opaque red.
    EXPECT_EQ(wheel->wordDisplayHeader->Alpha(), 0);
    EXPECT_EQ(spoken, (Strings{"Word Not Found cat"}));
    EXPECT_TRUE(SoundPlayed("NotFound"));
    EXPECT_FALSE(SoundPlayed("AlreadyFound"));

    RunFor(0.05);
    EXPECT_EQ(wheel->wordDisplayHeader->Alpha(), 0);
    RunFor(0.1); // 0.15 s
    EXPECT_EQ(wheel->wordDisplayHeader->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(wheel->wordDisplay->GetColor(), engine::Color(1, 0, 0, 1));
    for (auto* child : wheel->wordDisplayGridParent->GetObject().Children())
        EXPECT_EQ(child->GetComponent<GameObjects::GridLetter>()->label->GetColor(), engine::Color(1, 0, 0, 1));
    RunFor(0.1); // 0.25 s: inside the shake
    // The offset is temporary: at 1.05 s the display is back in place while the rejected word is
    // still shown.
    EXPECT_NE(wheel->wordDisplayRect->LocalPosition().x, displayStart.x);

    RunFor(0.8); // 1.05 s
    EXPECT_EQ(Display(), "CAT");
    EXPECT_EQ(wheel->wordDisplayRect->LocalPosition(), displayStart);
    RunFor(0.1); // 1.15 s
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(wheel->wordDisplayHeader->Text(), "");
    // Colour and font are restored along with the text, otherwise the next word would start out in
    // red.
    EXPECT_EQ(wheel->wordDisplayHeader->GetColor(), engine::Color::White());
    EXPECT_NE(wheel->wordDisplay->Font(), errorFont);
    EXPECT_TRUE(wheel->ActiveLines().empty());
    EXPECT_TRUE(wheel->BoardActive());
}

// Unlike a word that was not found, this message keeps the normal font and clears a tenth of a
// second earlier, somewhere between 0.95 s and 1.05 s.
TEST_F(LetterWheelFeedback, WordAlreadyFoundClearsAtOneSecond)
{
    InitWheel({"C", "A", "T"});
    SubmitCat([this](const std::string& w) { wheel->UserWordAlreadyFoundError(w); });
    EXPECT_EQ(wheel->wordDisplayHeader->Text(), "Word Already Found");
    EXPECT_NE(wheel->wordDisplayHeader->Font(), errorFont);
    EXPECT_EQ(spoken, (Strings{"Word Already Found cat"}));
    EXPECT_TRUE(SoundPlayed("AlreadyFound"));
    RunFor(0.95);
    EXPECT_EQ(Display(), "CAT");
    RunFor(0.1);
    EXPECT_EQ(Display(), "");
    EXPECT_EQ(wheel->wordDisplayHeader->Text(), "");
}

TEST_F(LetterWheelFeedback, ANewTouchDuringFeedbackClearsItAtOnceAndPutsTheShakenWordBack)
{
    InitWheel({"C", "A", "T", "S", "E"});
    const Vector3 displayStart = wheel->wordDisplayRect->LocalPosition();
    SubmitCat([this](const std::string& w) { wheel->UserWordNotValidError(w); });
    RunFor(0.25); // mid-shake
    // Without the callback, no later submission can start a second error.
    owner->onSubmit = nullptr;
    Down(ScreenOf(3));
    EXPECT_EQ(Display(), "S");
    EXPECT_EQ(wheel->wordDisplayHeader->Text(), "");
    EXPECT_FALSE(wheel->WordErrorSequence().IsActive());
    EXPECT_EQ(wheel->wordDisplayRect->LocalPosition(), displayStart);
    // The old feedback no longer clears the new selection.
    RunFor(1.5);
    // By now 1.75 s have passed since the error, well beyond its clearing time, so a leftover step
    // would have wiped the S.
    EXPECT_EQ(Display(), "S");
    EXPECT_EQ(wheel->wordDisplay->GetColor(), engine::Color::White());
}

// The enum member's name selects the clip. A member without a clip is ignored without adding a
// source, which is why the source counts are compared.
TEST_F(LetterWheelFeedback, SoundsPlayOnlyClipsNamedAfterTheMember)
{
    InitWheel({"C", "A", "T"});
    wheel->PlaySoundEffect(Controller::AudioController::LetterContainerSounds::WordFound);
    EXPECT_TRUE(SoundPlayed("WordFound"));
    const int sources = Controller::AudioController::GetInstance()->SoundEffectSourceCount();
    wheel->PlaySoundEffect(Controller::AudioController::LetterContainerSounds::PlusCoins); // no such clip
    EXPECT_EQ(Controller::AudioController::GetInstance()->SoundEffectSourceCount(), sources);
}
