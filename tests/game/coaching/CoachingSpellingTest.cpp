#include "CoachingFixture.h"

using namespace coaching;

namespace
{

class CoachingSpelling : public CoachingFixture
{
protected:
    void SetUp() override
    {
        CoachingFixture::SetUp();
        StartBoard();
    }
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

} // namespace

TEST_F(CoachingSpelling, StartLaysOutTheBoardAndAsksForNow)
{
    // Reported once, without properties; the host records the coaching as the scene on show.
    const auto starts = Tracked("Onboarding_Tutorial_Start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(HasNoProperties(starts[0]));
    EXPECT_TRUE(Tracked("Onboarding_Tutorial_Complete").empty());
    EXPECT_EQ(currentScenes, (std::vector<VorbalinaScenes>{VorbalinaScenes::Coaching}));

    // The letters keep their order; the grid holds the two words, one row each.
    Strings letters;
    for (auto* letter : Wheel()->Letters())
        letters.push_back(letter->GetValue());
    EXPECT_EQ(letters, (Strings{"n", "o", "w"}));
    EXPECT_EQ(Wheel()->MinWordLength(), 3);
    EXPECT_EQ(Grid()->Words(), (Strings{"now", "won"}));
    ASSERT_EQ(board->WordData().size(), 2u);
    EXPECT_EQ(board->WordData()[1].row, 1);
    EXPECT_EQ(board->WordData()[1].pos, 0);

    EXPECT_EQ(board->TargetWord(), "now");
    EXPECT_EQ(board->CurrentStep(), 2);
    EXPECT_EQ(Dialogue()->Text(), "Let's do a quick practice:\n\nDrag your finger to spell the word N-O-W");
    EXPECT_EQ(AvatarShown(), "Happy");
    EXPECT_FALSE(CallToActionShown());
    EXPECT_EQ(board->instructionsHeader->Text(), "");
    EXPECT_EQ(board->instructionsHeaderBg->Text(), "");
    EXPECT_FALSE(board->instructionsHeaderAda->Enabled());
    EXPECT_TRUE(board->instructionsLabelAda->Enabled());
    EXPECT_FALSE(BlockerCatchesTaps());

    // The arrow points from n to o and catches the finger; the boosters are hidden.
    ExpectNear(ArrowPosition(), Between("n", "o"));
    EXPECT_NEAR(ArrowAlpha(), 1, 1e-3);
    EXPECT_TRUE(Arrow()->canvasGroup->BlocksRaycasts());
    EXPECT_FALSE(board->shuffleCanvas->Enabled());
    EXPECT_FALSE(board->hintCanvas->Enabled());
    EXPECT_TRUE(board->hintCanvas->OverrideSorting());

    // Faded in and taking input.
    EXPECT_NEAR(board->canvasGroup->Alpha(), 1, 1e-3);
    EXPECT_TRUE(board->canvasGroup->BlocksRaycasts());
}

TEST_F(CoachingSpelling, ArrowFollowsACorrectPrefixOnly)
{
    Drag("no");
    EXPECT_EQ(board->PartialWord(), "no");
    EXPECT_TRUE(board->IsBoardActive());
    ExpectNear(ArrowPosition(), Between("o", "w"));

    // The whole word is as long as the target: the arrow stays where it was.
    engine::ui::Input::PointerMove(0, LetterOnScreen('w'));
    Frame();
    EXPECT_EQ(board->PartialWord(), "no");
    ExpectNear(ArrowPosition(), Between("o", "w"));
    engine::ui::Input::PointerUp(0, LetterOnScreen('w'));
    Frame();

    // Not a prefix of "won": the arrow does not move.
    ExpectNear(ArrowPosition(), Between("w", "o"));
    Drag("wn");
    EXPECT_EQ(board->PartialWord(), "wn");
    ExpectNear(ArrowPosition(), Between("w", "o"));
    Lift();
}

TEST_F(CoachingSpelling, AWrongWordShowsNotFoundAndPutsTheArrowBack)
{
    // "won" is the second step's word: while "now" is asked it counts as wrong.
    Spell("won");
    EXPECT_EQ(Wheel()->wordDisplayHeader->Text(), "Word Not Found");
    EXPECT_EQ(board->TargetWord(), "now");
    EXPECT_FALSE(Grid()->CheckWordStatus("won"));
    ExpectNear(ArrowPosition(), Between("n", "o"));

    // A short selection moved the arrow on; releasing it puts the arrow back on n to o.
    RunFor(1.5); // the not-found feedback ends and frees the wheel
    Drag("no");
    ExpectNear(ArrowPosition(), Between("o", "w"));
    Lift();
    ExpectNear(ArrowPosition(), Between("n", "o"));
    EXPECT_EQ(board->TargetWord(), "now");
}

TEST_F(CoachingSpelling, FirstWordMovesToTheSecondStep)
{
    Spell("now");
    EXPECT_TRUE(Grid()->CheckWordStatus("now"));
    EXPECT_FALSE(Grid()->CheckGridStatus());
    EXPECT_EQ(board->TargetWord(), "won");
    EXPECT_EQ(board->TargetWordIndex(), 1);
    EXPECT_EQ(board->PartialWord(), "");
    EXPECT_EQ(board->CurrentStep(), 3);
    EXPECT_EQ(Dialogue()->Text(), "Great! Now spell the word W-O-N");
    EXPECT_EQ(AvatarShown(), "PointingDown");
    EXPECT_EQ(board->instructionsHeader->Text(), "<size=200>GREAT!</size>");
    EXPECT_EQ(board->instructionsHeaderBg->Text(), "<size=200>GREAT!</size>");
    EXPECT_TRUE(board->instructionsHeaderAda->Enabled());
    EXPECT_EQ(board->instructionsHeaderAda->Text(), "GREAT!");
    ExpectNear(ArrowPosition(), Between("w", "o"));
    EXPECT_TRUE(Wheel()->BoardActive()); // cleared for the next word

    // "now" again is not the word asked for.
    Spell("now");
    EXPECT_EQ(Wheel()->wordDisplayHeader->Text(), "Word Not Found");
    EXPECT_EQ(board->TargetWord(), "won");
}

TEST_F(CoachingSpelling, ArrowVanishesUnderTheDraggingFingerOnly)
{
    const engine::Vector2 arrowOnScreen = ScreenOf(*Arrow()->arrow);
    // Hovering without a drag leaves it.
    engine::ui::Input::PointerMove(0, arrowOnScreen);
    Frame();
    RunFor(0.3);
    EXPECT_NEAR(ArrowAlpha(), 1, 1e-3);

    Drag("n");
    engine::ui::Input::PointerMove(0, arrowOnScreen);
    Frame();
    RunFor(0.3);
    EXPECT_NEAR(ArrowAlpha(), 0, 1e-3);
    EXPECT_FALSE(Arrow()->canvasGroup->BlocksRaycasts());

    // The next letter brings it back, one step on.
    engine::ui::Input::PointerMove(0, LetterOnScreen('o'));
    Frame();
    RunFor(0.3);
    EXPECT_NEAR(ArrowAlpha(), 1, 1e-3);
    ExpectNear(ArrowPosition(), Between("o", "w"));
    engine::ui::Input::PointerUp(0, LetterOnScreen('o'));
    Frame();
}
