#include "WheelFixture.h"

using namespace leveltest;
using Strings = std::vector<std::string>;
using engine::access::ScreenReader;

namespace
{

// The screen reader is on before the wheel starts: letters are tapped one by one.
class LetterWheelReader : public WheelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        ScreenReader::Instance().SetEnabled(true);
        BuildWheel();
    }
    // A reader user's tap: focus the letter's reader button, then double-tap anywhere.
    static void Tap(engine::access::AccessibleElement* element)
    {
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(ScreenReader::Instance().SelectElement(element));
        ASSERT_TRUE(ScreenReader::Instance().DoubleTap());
    }
    void TapSlot(int slot) { Tap(LetterAt(slot)->AdaButton()); }
};

} // namespace

TEST_F(LetterWheelReader, TapsBuildStepBackAndSubmit)
{
    InitWheel({"C", "A", "T", "S"}, 2);
    ASSERT_TRUE(wheel->AdaEnabled());
    // Pointer events are ignored by the touch areas.
    Down(ScreenOf(0));
    Up(ScreenOf(0));
    EXPECT_TRUE(wheel->ActiveLetters().empty());

    TapSlot(0);
    TapSlot(1);
    TapSlot(2);
    EXPECT_EQ(SelectedValues(), (Strings{"C", "A", "T"}));
    // Lines do not follow the pointer; closed lines join the tapped letters.
    Move({10, 10});
    Frame();
    auto* open = wheel->ActiveLines().back();
    EXPECT_FLOAT_EQ(open->GetObject().TransformAs<RectTransform>().Height(), 0);

    TapSlot(1); // the letter before the last: step back, the now-last line shrunk
    EXPECT_EQ(SelectedValues(), (Strings{"C", "A"}));
    ASSERT_EQ(wheel->ActiveLines().size(), 2u);
    auto* last = wheel->ActiveLines().back();
    EXPECT_TRUE(last->Updating);
    EXPECT_FLOAT_EQ(last->GetObject().TransformAs<RectTransform>().Height(), 0);

    Tap(wheel->DisplayWordAdaButton()); // the word display submits
    EXPECT_EQ(owner->submitted, (Strings{"ca"}));

    wheel->ClearBoard();
    TapSlot(3);
    TapSlot(3); // the first letter tapped again submits (below the minimum of 2: the empty word)
    EXPECT_EQ(owner->submitted, (Strings{"ca", ""}));

    wheel->ClearBoard();
    TapSlot(2);
    TapSlot(0);
    Tap(wheel->submitButtonAda);
    EXPECT_EQ(owner->submitted.back(), "tc");

    // Disabled boards still take taps; a shuffle does not.
    wheel->ClearBoard();
    wheel->IsBoardDisabled(true);
    TapSlot(0);
    EXPECT_EQ(SelectedValues(), (Strings{"C"}));
    wheel->ShuffleFeature();
    TapSlot(1);
    EXPECT_TRUE(wheel->ActiveLetters().empty());
}

TEST_F(LetterWheelReader, ReadingOrderFollowsTheCircleAfterAShuffle)
{
    InitWheel({"W", "O", "R", "D", "S"});
    EXPECT_EQ(wheel->DisplayWordAdaButton()->manualPositionOrder, 0);
    auto letters = wheel->Letters();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(letters[i]->GetTraversalOrder(), 10 + i);
    EXPECT_EQ(wheel->submitButtonAda->manualPositionOrder, 15);
    EXPECT_TRUE(wheel->submitButtonAda->GetObject().ActiveSelf());

    wheel->ShuffleFeature();
    letters = wheel->Letters();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(letters[i]->GetTraversalOrder(), 10 + i) << "slot " << i;

    // The display button reads the word being built.
    TapSlot(0);
    RunFor(0.6);
    TapSlot(0);
    EXPECT_EQ(wheel->DisplayWordAdaButton()->Text(), Display());
}

TEST_F(LetterWheelReader, FocusMovesToTheWordDisplayAfterATenthOfASecond)
{
    InitWheel({"C", "A", "T"});
    wheel->SetAdaStatus(false);
    EXPECT_FALSE(wheel->groupRoot->Enabled());
    wheel->SetAdaFocus();
    EXPECT_TRUE(wheel->groupRoot->Enabled());
    EXPECT_NE(ScreenReader::Instance().CurrentFocus(), wheel->DisplayWordAdaButton());
    RunFor(0.15);
    EXPECT_EQ(ScreenReader::Instance().CurrentFocus(), wheel->DisplayWordAdaButton());
}

TEST_F(LetterWheelReader, WithoutTheReaderTheSubmitButtonIsHiddenAndAdaCallsDoNothing)
{
    ScreenReader::Instance().SetEnabled(false);
    engine::Runtime::Reset();
    LevelFixture::SetUp();
    BuildWheel();
    InitWheel({"C", "A", "T"});
    EXPECT_FALSE(wheel->AdaEnabled());
    EXPECT_FALSE(wheel->submitButtonAda->GetObject().ActiveSelf());
    EXPECT_EQ(LetterAt(0)->AdaButton(), nullptr);
    wheel->SetAdaStatus(false);
    EXPECT_TRUE(wheel->groupRoot->Enabled());
}
