/*
 * Checks where the wheel puts its letters, what a repeated Init replaces, how the opening shuffle
 * works and what the canvas states do. Letters lie clockwise on a circle from the top, and
 * expected positions are worked out from the wheel's half-width of 300: half a letter is taken off
 * and the rest is scaled by 0.9. The fixture's wheel is set up again by calling Init, so a test
 * can try several layouts in a row.
 */
#include "WheelFixture.h"

#include <cmath>
#include <stdexcept>

using namespace leveltest;

namespace
{

class LetterWheelLayout : public WheelFixture
{
};

// Gives distinct single letters from A upwards, which holds for n up to 26.
std::vector<std::string> Letters(int n)
{
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::string(1, static_cast<char>('A' + i)));
    return out;
}

} // namespace

TEST_F(LetterWheelLayout, FiveLettersOnAWheelSixHundredWide)
{
    InitWheel(Letters(5));
    ASSERT_EQ(wheel->LetterCount(), 5);
    auto letters = wheel->Letters();
    ASSERT_EQ(letters.size(), 5u);
    for (auto* l : letters)
    {
        // A quarter of the 600 width.
        EXPECT_FLOAT_EQ(l->frame->Width(), 150);
        EXPECT_FLOAT_EQ(l->frame->Height(), 150);
        EXPECT_EQ(l->GetObject().Name(), "userLetter");
    }
    // r = (300 - 75) * 0.9 = 202.5; letter 0 at the top, letter 1 at 72 degrees clockwise.
    EXPECT_NEAR(letters[0]->GetPosition().x, 0, 1e-4);
    EXPECT_NEAR(letters[0]->GetPosition().y, 202.5, 1e-4);
    // 202.5 times the sine of 72 degrees is 192.6, and times the cosine 62.6. These are rounded to
    // one decimal, hence the wider tolerance.
    EXPECT_NEAR(letters[1]->GetPosition().x, 192.6, 0.05);
    EXPECT_NEAR(letters[1]->GetPosition().y, 62.6, 0.05);
    EXPECT_EQ(letters[1]->GetValue(), "B");
    EXPECT_EQ(wheel->submitButtonAda->manualPositionOrder, 15);
}

TEST_F(LetterWheelLayout, DiameterIsAQuarterBelowSevenLettersAndAFifthFromSeven)
{
    struct Case
    {
        int n;
        float diameter;
    };
    // Six and seven stand on either side of the switch in size.
    for (Case c : {Case{5, 150}, Case{6, 150}, Case{7, 120}, Case{8, 120}})
    {
        InitWheel(Letters(c.n));
        auto letters = wheel->Letters();
        ASSERT_EQ(static_cast<int>(letters.size()), c.n);
        EXPECT_FLOAT_EQ(letters[0]->frame->Width(), c.diameter) << c.n << " letters";
        // With six letters this gives (300 - 75) * 0.9 = 202.5, with seven (300 - 60) * 0.9 = 216:
        // smaller letters sit further out.
        const double r = (300 - c.diameter * 0.5) * 0.9;
        EXPECT_NEAR(letters[0]->GetPosition().y, r, 1e-3) << c.n << " letters";
        // Init replaces the letters: only the new set remains under the wheel.
        int children = 0;
        for (auto* child : wheelObject->Children())
            children += child->Name() == "userLetter" ? 1 : 0;
        EXPECT_EQ(children, c.n);
    }
}

TEST_F(LetterWheelLayout, ThreeLettersSitAtZeroOneTwentyAndTwoForty)
{
    InitWheel(Letters(3));
    const double r = (300 - 75) * 0.9;
    auto letters = wheel->Letters();
    // Going clockwise, 120 degrees lands at the lower right, about (175.4, -101.25), and 240
    // degrees mirrors it on the left.
    const Vector3 expected[] = {{0, float(r), 0}, {float(0.8660254 * r), float(-0.5 * r), 0},
                                {float(-0.8660254 * r), float(-0.5 * r), 0}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(letters[i]->GetPosition().x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(letters[i]->GetPosition().y, expected[i].y, 1e-3) << i;
    }
}

// A null owner does not cancel the call: the minimum length still changes to 4, and only the owner
// is kept.
TEST_F(LetterWheelLayout, NullOwnerKeepsThePreviousOneAndLetterPositionsAreFoundByValue)
{
    InitWheel({"C", "A", "T"});
    auto* other = Object::Create("Other")->AddComponent<FakeOwner>();
    wheel->Init(nullptr, {"D", "O", "G"}, 4, false);
    EXPECT_EQ(wheel->LevelController(), owner);
    EXPECT_EQ(wheel->MinWordLength(), 4);
    wheel->Init(other, {"D", "O", "G"}, 3, false);
    EXPECT_EQ(wheel->LevelController(), other);

    const Vector3 o = wheel->GetLetterPos("O");
    EXPECT_EQ(o, wheel->Letters()[1]->GetPosition());
    // An unknown letter gives the zero vector and no error, so callers have to know that the
    // letter exists.
    EXPECT_EQ(wheel->GetLetterPos("Z"), Vector3(0, 0, 0));
}

TEST_F(LetterWheelLayout, InitialShuffleChangesTheOrderAndGivesUpAfterSixTries)
{
    // Distinct letters: the order changes (six failures in a row are beyond chance here).
    for (std::uint64_t run = 1; run <= 20; ++run)
    {
        // Fixed seeds make each run repeatable. With four distinct letters, an even shuffle
        // returns the given order once in 24 times, so a single try would not be enough.
        engine::Runtime::Current().Random().Restart(run);
        const std::vector<std::string> given{"A", "B", "C", "D"};
        wheel->Init(owner, given, 3, true);
        std::vector<std::string> laid;
        for (auto* l : wheel->Letters())
            laid.push_back(l->GetValue());
        EXPECT_NE(laid, given) << "run " << run;
    }

    // All equal: kept, after exactly six shuffles (the random source moved by six shuffles' draws).
    engine::Runtime::Current().Random().Restart(7);
    // The number of shuffles is measured through the random source. From the same seed, six
    // shuffles of five items must leave it at the same next value as Init does. The probe has the
    // same length because the draws can depend on it, and any extra draw inside Init would break
    // the match.
    std::vector<std::string> probe(5, "E");
    for (int i = 0; i < 6; ++i)
        Utils::UtilFunctions::Shuffle(probe);
    const std::uint64_t afterSix = engine::Runtime::Current().Random().Next();

    engine::Runtime::Current().Random().Restart(7);
    wheel->Init(owner, std::vector<std::string>(5, "E"), 3, true);
    EXPECT_EQ(engine::Runtime::Current().Random().Next(), afterSix);
    EXPECT_EQ(wheel->Letters().size(), 5u);
}

TEST_F(LetterWheelLayout, CanvasStatesAndTheirOutOfRangeError)
{
    InitWheel(Letters(3));
    wheel->SetCanvasState(Controller::LetterContainerController::CanvasState::Override);
    auto* canvas = wheel->OwnCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 1000);
    EXPECT_NE(wheelObject->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);

    wheel->SetCanvasState(Controller::LetterContainerController::CanvasState::Visible);
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_FALSE(canvas->OverrideSorting());

    // Hiding only switches the canvas off; the wheel object itself stays alive.
    wheel->SetCanvasState(Controller::LetterContainerController::CanvasState::Invisible);
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_TRUE(wheelObject->IsAlive());

    try
    {
        wheel->SetCanvasState(static_cast<Controller::LetterContainerController::CanvasState>(3));
        // Reached only if the bad state was accepted without an exception.
        ADD_FAILURE() << "no error";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_NE(std::string(e.what()).find("newState"), std::string::npos);
    }
    // The same canvas serves all the states and survives the rejected one.
    EXPECT_EQ(wheel->OwnCanvas(), canvas);

    wheel->BlockRaycasts(false);
    EXPECT_FALSE(canvasGroup->BlocksRaycasts());
}
