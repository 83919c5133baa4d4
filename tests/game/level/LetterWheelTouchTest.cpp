#include "WheelFixture.h"

using namespace leveltest;
using Strings = std::vector<std::string>;

namespace
{

class LetterWheelTouch : public WheelFixture
{
};

} // namespace

TEST_F(LetterWheelTouch, DragBuildsTheWordWithClosedLinesAndOneOpenLine)
{
    InitWheel({"C", "A", "T", "S", "E"});
    EXPECT_FALSE(wheel->BoardActive());
    Drag({0, 1, 2});
    EXPECT_EQ(SelectedValues(), (Strings{"C", "A", "T"}));
    EXPECT_EQ(Display(), "CAT");
    EXPECT_EQ(owner->partial, (Strings{"c", "ca", "cat"}));
    ASSERT_EQ(wheel->ActiveLines().size(), 3u);
    EXPECT_EQ(OpenLines(), 1);
    EXPECT_TRUE(wheel->ActiveLines().back()->Updating);
    // Selected look; display cells follow the word.
    EXPECT_TRUE(LetterAt(0)->LetterActive());
    EXPECT_EQ(LetterAt(0)->label->Font(), selectedFont);
    EXPECT_EQ(LetterAt(0)->letterBg->GetColor(), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(wheel->wordDisplayGridParent->GetObject().ChildCount(), 3);
    // Lines are drawn under the letters and start at their letter.
    EXPECT_NE(wheelObject->GetChild(0)->GetComponent<Controller::LetterConnectorController>(), nullptr);
    auto* first = wheel->ActiveLines().front();
    EXPECT_NEAR(first->GetTransform().Position().x, ScreenOf(0).x, 1e-3);
    EXPECT_NEAR(first->GetTransform().Position().y, ScreenOf(0).y, 1e-3);
    // The closed line C-A reaches A: its length is the distance between the letters.
    const Vector2 ca = ScreenOf(1) - ScreenOf(0);
    EXPECT_NEAR(first->GetObject().TransformAs<RectTransform>().Height(), ca.Magnitude(), 1e-2);

    // The open line follows the finger from T.
    const Vector2 finger = ScreenOf(2) + Vector2(0, -40);
    Move(finger);
    auto* open = wheel->ActiveLines().back();
    EXPECT_NEAR(open->GetObject().TransformAs<RectTransform>().Height(), 40, 1e-2);
    // Straight down: atan2(-40, 0) - 90 degrees, a half turn of a line that grows upwards.
    EXPECT_NEAR(open->GetTransform().LocalEulerAngles().z, 180, 1e-2);
}

TEST_F(LetterWheelTouch, StepBackOntoTheLetterBeforeTheLastButNotOntoAnEarlierOne)
{
    InitWheel({"A", "B", "C", "D", "E"});
    Drag({0, 1, 2});
    Move(ScreenOf(1)); // back onto B
    EXPECT_EQ(SelectedValues(), (Strings{"A", "B"}));
    EXPECT_EQ(Display(), "AB");
    ASSERT_EQ(wheel->ActiveLines().size(), 2u);
    EXPECT_EQ(OpenLines(), 1);
    EXPECT_EQ(wheel->ActiveLines().back()->LetterRect(), LetterAt(1)->frame);
    EXPECT_FALSE(LetterAt(2)->LetterActive());
    EXPECT_EQ(LetterAt(2)->letterBg->Alpha(), 0);

    // The display cells follow the word letter for letter, the first ones kept as they were.
    auto cells = [&] {
        Strings out;
        for (auto* child : wheel->wordDisplayGridParent->GetObject().Children())
            out.push_back(child->GetComponent<GameObjects::GridLetter>()->label->Text());
        return out;
    };
    EXPECT_EQ(cells(), (Strings{"A", "B"}));
    engine::Object* firstCell = wheel->wordDisplayGridParent->GetObject().GetChild(0);

    Move(ScreenOf(2)); // forward onto C again
    EXPECT_EQ(cells(), (Strings{"A", "B", "C"}));
    EXPECT_EQ(wheel->wordDisplayGridParent->GetObject().GetChild(0), firstCell);
    Move(ScreenOf(0)); // back onto A: not the letter before the last
    EXPECT_EQ(SelectedValues(), (Strings{"A", "B", "C"}));
    EXPECT_EQ(wheel->ActiveLines().size(), 3u);
    EXPECT_EQ(owner->partial.back(), "abc");
}

TEST_F(LetterWheelTouch, EveryLetterSelectedLeavesOnlyClosedLinesAndAStepBackReopensOne)
{
    InitWheel({"A", "B", "C"});
    Drag({0, 1, 2});
    ASSERT_EQ(wheel->ActiveLines().size(), 2u);
    EXPECT_EQ(OpenLines(), 0);

    Move(ScreenOf(1));
    EXPECT_EQ(SelectedValues(), (Strings{"A", "B"}));
    ASSERT_EQ(wheel->ActiveLines().size(), 2u);
    EXPECT_EQ(OpenLines(), 1);
    EXPECT_TRUE(wheel->ActiveLines().back()->Updating);
}

TEST_F(LetterWheelTouch, ReleaseAnywhereSubmitsTheLowerCasedWordAndDropsTheOpenLine)
{
    InitWheel({"C", "A", "T", "S", "E"});
    Drag({0, 1, 2});
    Up({10, 10}); // far from the wheel: the release still reaches C, where the touch began
    EXPECT_EQ(owner->submitted, (Strings{"cat"}));
    EXPECT_FALSE(wheel->BoardActive());
    EXPECT_EQ(wheel->ActiveLines().size(), 2u);
    EXPECT_EQ(OpenLines(), 0);
    // The word stays on screen until the owner answers.
    EXPECT_EQ(Display(), "CAT");
    // Idle: a finger entering letters changes nothing; only a press starts again.
    Down({10, 10});
    Move(ScreenOf(3));
    EXPECT_EQ(Display(), "CAT");
    Up(ScreenOf(3));
    EXPECT_EQ(owner->submitted.size(), 1u);
}

TEST_F(LetterWheelTouch, ShortSelectionSubmitsTheEmptyWordAndShowsNoError)
{
    InitWheel({"C", "A", "T"});
    owner->onSubmit = [this](const std::string& word) { wheel->UserWordNotValidError(word); };
    Drag({0, 1});
    Up(ScreenOf(1));
    EXPECT_EQ(owner->submitted, (Strings{""}));
    EXPECT_EQ(Display(), "");
    EXPECT_TRUE(wheel->ActiveLetters().empty());
    EXPECT_TRUE(wheel->ActiveLines().empty());
    EXPECT_EQ(wheel->wordDisplayHeader->Text(), "");
    EXPECT_FALSE(wheel->WordErrorSequence().IsActive());
    EXPECT_TRUE(spoken.empty());
}

TEST_F(LetterWheelTouch, MinimumZeroSubmitsOneLetter)
{
    InitWheel({"C", "A", "T"}, 0);
    Down(ScreenOf(2));
    Up(ScreenOf(2));
    EXPECT_EQ(owner->submitted, (Strings{"t"}));
}

TEST_F(LetterWheelTouch, SecondFingerFreezesTheSelectionButLiftingTheFirstStillSubmits)
{
    InitWheel({"C", "A", "T", "S", "E"});
    Drag({0, 1});
    auto* open = wheel->ActiveLines().back();
    const float length = open->GetObject().TransformAs<RectTransform>().Height();

    Down({10, 10}, 1); // a second finger off the wheel
    Move(ScreenOf(2), 0);
    EXPECT_EQ(SelectedValues(), (Strings{"C", "A"}));
    Move(ScreenOf(2) + Vector2(0, -60), 0);
    EXPECT_FLOAT_EQ(open->GetObject().TransformAs<RectTransform>().Height(), length);

    Up(ScreenOf(2), 0);
    EXPECT_EQ(owner->submitted, (Strings{""})); // two letters, below the minimum

    // With the second finger still down a new press starts nothing.
    Down(ScreenOf(3), 0);
    EXPECT_TRUE(wheel->ActiveLetters().empty());
    Up(ScreenOf(3), 0);
    Up({10, 10}, 1);
    Drag({3, 4, 2});
    Up(ScreenOf(2));
    EXPECT_EQ(owner->submitted.back(), "set");
}

TEST_F(LetterWheelTouch, OwnerClearingOrDisablingDuringTheDragMakesTheReleaseSubmitNothing)
{
    InitWheel({"C", "A", "T"});
    Drag({0, 1});
    wheel->ClearBoard();
    EXPECT_TRUE(wheel->BoardActive());
    Move(ScreenOf(2)); // a stray enter finds no lines
    EXPECT_TRUE(wheel->ActiveLetters().empty());
    Up(ScreenOf(2));
    EXPECT_TRUE(owner->submitted.empty());

    Drag({0, 1});
    wheel->IsBoardDisabled(true);
    EXPECT_TRUE(wheel->ActiveLetters().empty());
    Up(ScreenOf(1));
    EXPECT_TRUE(owner->submitted.empty());
    Down(ScreenOf(0)); // disabled: no new selection
    EXPECT_TRUE(wheel->ActiveLetters().empty());
    Up(ScreenOf(0));

    wheel->IsBoardDisabled(false);
    Drag({2, 1, 0});
    Up(ScreenOf(0));
    EXPECT_EQ(owner->submitted, (Strings{"tac"}));
}

TEST_F(LetterWheelTouch, BlockedRaycastsStopEveryTouch)
{
    InitWheel({"C", "A", "T"});
    wheel->BlockRaycasts(false);
    Drag({0, 1, 2});
    Up(ScreenOf(2));
    EXPECT_TRUE(owner->partial.empty());
    EXPECT_TRUE(owner->submitted.empty());
}
