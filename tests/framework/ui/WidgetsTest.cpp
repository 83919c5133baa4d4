/*
 * Checks a confetti burst, whose pieces fly from an emitter to their places in the scene, and a
 * bordered circle whose colours can be set at once. MakeConfetti records where each piece belongs
 * before the component starts, and AllArrived later compares the live transforms with that record.
 * The runtime clock is moved by hand, so delays and durations can be checked without real waiting.
 */
#include "tests/framework/ui/UiWidgetFixture.h"

#include "framework/ui/BorderedCircle.h"
#include "framework/ui/Confetti.h"

#include "engine/ui/UiTweens.h"
#include "engine/ui/Image.h"

#include <vector>

namespace
{

using engine::Color;
using engine::Vector3;
using qor::Utils::Confetti;

class WidgetsTest : public UiWidgetFixture
{
protected:
    // A confetti burst with an emitter child at (0, -300) and `pieces` children spread around it.
    Confetti* MakeConfetti(int pieces)
    {
        auto& root = MakeRect("Confetti");
        auto* confetti = root.GetObject().AddComponent<Confetti>();
        auto& emitter = MakeRect("Emitter", &root.GetObject());
        emitter.SetAnchoredPosition({0, -300});
        confetti->emitter = &emitter;
        for (int i = 0; i < pieces; ++i)
        {
            auto& piece = MakeRect("Piece" + std::to_string(i), &root.GetObject());
            piece.SetAnchoredPosition({40.0f * static_cast<float>(i), 200});
            // A scale other than 1 shows that landing restores the scale from the scene and not
            // just a default of 1.
            piece.SetLocalScale({1.5f, 1.5f, 1});
            // The places are stored before the frame below and before any spray, since spraying
            // moves the pieces away from them.
            targets.push_back(piece.LocalPosition());
            pieceTransforms.push_back(&piece);
        }
        Frames(1);
        return confetti;
    }

    // Both position and scale must match, within small tolerances. A piece that has landed but not
    // fully grown back does not count.
    bool AllArrived() const
    {
        for (size_t i = 0; i < pieceTransforms.size(); ++i)
            if (Vector3::Distance(pieceTransforms[i]->LocalPosition(), targets[i]) > 1e-3f ||
                std::abs(pieceTransforms[i]->LocalScale().x - 1.5f) > 1e-4f)
                return false;
        return true;
    }

    std::vector<Vector3> targets;
    std::vector<engine::Transform*> pieceTransforms;
};

TEST_F(WidgetsTest, SprayStartsEveryPieceAtTheEmitterAndLandsItByMaxDelayPlusDuration)
{
    auto* confetti = MakeConfetti(12);
    const Vector3 emitterWorld = confetti->emitter->Position();
    const Vector3 emitterLocal = confetti->emitter->LocalPosition();
    confetti->Spray();

    // At once: every piece sits at the emitter's scene position (written as its local position)
    // with scale 0; the emitter itself is not sprayed.
    for (engine::Transform* piece : pieceTransforms)
    {
        EXPECT_EQ(piece->LocalPosition(), emitterWorld);
        EXPECT_EQ(piece->LocalScale(), Vector3::Zero());
    }
    EXPECT_EQ(confetti->emitter->LocalPosition(), emitterLocal);

    // Delays are at most 2.5 s and each flight lasts 1 s.
    engine::Runtime::Current().RunFor(0.5);
    EXPECT_FALSE(AllArrived());
    // The clock reaches 0.5 + 3.1 = 3.6 s, just past the latest possible landing at 2.5 + 1 = 3.5
    // s.
    engine::Runtime::Current().RunFor(3.0 + 0.1);
    EXPECT_TRUE(AllArrived());
}

TEST_F(WidgetsTest, EachPieceArrivesDurationAfterItsDelay)
{
    auto* confetti = MakeConfetti(3);
    // The flight lasts 0.5 s and both delay bounds are 1 s, which removes the randomness: each
    // piece flies from 1.0 s to 1.5 s, and 1.25 s is the midpoint.
    confetti->SetAttributes(0.5f, 1.0f, 1.0f, engine::Ease::Linear);
    confetti->Spray();
    engine::Runtime::Current().RunFor(1.25);
    // Halfway through a linear flight.
    const float halfY = (confetti->emitter->Position().y + targets[0].y) / 2.0f;
    // The tolerance of 10 units leaves room for the clock advancing in whole frames.
    EXPECT_NEAR(pieceTransforms[0]->LocalPosition().y, halfY, 10.0f);
    EXPECT_FALSE(AllArrived());
    engine::Runtime::Current().RunFor(0.3);
    EXPECT_TRUE(AllArrived());
}

TEST_F(WidgetsTest, ASprayThatInterruptsTheLastOneStillLandsOnTheScenePlaces)
{
    auto* confetti = MakeConfetti(4);
    confetti->SetAttributes(1.0f, 0.0f, 0.0f, std::nullopt);
    confetti->Spray();
    engine::Runtime::Current().RunFor(0.4); // mid-flight
    // At this moment the pieces are between the emitter and their places. The second spray must
    // aim for the stored scene places; taking the current positions as targets would make the
    // pieces drift with each interruption.
    confetti->Spray();
    engine::Runtime::Current().RunFor(1.2);
    EXPECT_TRUE(AllArrived());
}

TEST_F(WidgetsTest, SprayWithoutEmitterUsesItsOwnRectangle)
{
    auto& root = MakeRect("Burst");
    root.SetAnchoredPosition({10, 20});
    auto* confetti = root.GetObject().AddComponent<Confetti>();
    auto& piece = MakeRect("Piece", &root.GetObject());
    piece.SetAnchoredPosition({50, 50});
    Frames(1);
    confetti->Spray();
    // No emitter was assigned, so Spray fills the field with the component's own rectangle and
    // starts the piece from there.
    EXPECT_EQ(confetti->emitter.Get(), &root);
    EXPECT_EQ(piece.LocalPosition(), root.Position());
}

TEST_F(WidgetsTest, BorderedCircleColoursAtOnceOverAnEarlierTween)
{
    auto& root = MakeRect("Circle");
    auto* circle = root.GetObject().AddComponent<qor::Objects::BorderedCircle>();
    circle->bg = MakeRect("Bg", &root.GetObject()).GetObject().AddComponent<engine::ui::Image>();
    circle->border = MakeRect("Border", &root.GetObject()).GetObject().AddComponent<engine::ui::Image>();
    EXPECT_EQ(circle->defaultBgColor, Color(1, 1, 1, 1));
    EXPECT_EQ(circle->defaultBorderColor, Color(0.7f, 0.7f, 0.7f, 1));

    engine::ui::UiTweens::ColorTo(*circle->bg, Color::Green(), 1.0f);
    // Two frames let the one-second tween towards green get going, so SetColors has something
    // running to stop.
    Frames(2);
    circle->SetColors(Color::Red(), Color::Blue());
    EXPECT_EQ(circle->bg->GetColor(), Color::Red());
    EXPECT_EQ(circle->border->GetColor(), Color::Blue());
    // This runs past the end of the old tween. Had it survived, the background would have turned
    // green by now.
    engine::Runtime::Current().RunFor(1.5);
    EXPECT_EQ(circle->bg->GetColor(), Color::Red());

    circle->SetDefaultColors();
    EXPECT_EQ(circle->bg->GetColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(circle->border->GetColor(), Color(0.7f, 0.7f, 0.7f, 1));

    circle->border = nullptr; // an unset image is skipped
    circle->SetColors(Color::Black(), Color::Black());
    EXPECT_EQ(circle->bg->GetColor(), Color::Black());
}

} // namespace
