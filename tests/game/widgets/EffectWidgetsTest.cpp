/*
 * Plays the visual effect widgets through simulated time and compares the positions, scales,
 * rotations, colours and alphas they reach with values worked out by hand. A typical case builds
 * its objects under the fixture, fills in the widget's public fields, runs one frame so that the
 * widget can record its starting state, and then starts an effect. Time moves on only through the
 * fixture's stepping calls, so a check describes an exact moment of an animation. The order
 * matters: a field or place set after that first frame is not part of what the widget recorded.
 */
#include "WidgetFixture.h"

#include "game/widgets/BorderedCircle.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/FlyingCoins.h"
#include "game/widgets/LevelEndAvatar.h"
#include "game/widgets/LoadingStars.h"
#include "game/widgets/MovableObject.h"
#include "game/widgets/ScalableObject.h"
#include "game/widgets/ScreenShake.h"
#include "game/widgets/StarBanner.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <cmath>

namespace
{

using engine::Color;
using engine::Vector3;

// Shared base for the cases below, adding a way to ask for a length of time instead of a number of
// steps.
class EffectWidgetsTest : public WidgetFixture
{
protected:
    // Adding 0.5 before the cast rounds to the nearest whole step, because a quotient just under a
    // whole number would otherwise lose one: 0.55 s gives 11 steps. Many waits go one step past
    // the nominal end, so that exact comparisons with the end value do not depend on rounding in
    // the summed time.
    static void PlayFor(float seconds) { Steps(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
};

// --- confetti ------------------------------------------------------------------------------------

class ConfettiTest : public EffectWidgetsTest
{
protected:
    // An emitter child at (0, -300) and `count` pieces at (40 i, 200) with scale 1.5.
    GameObjects::ConfettiController* MakeConfetti(int count)
    {
        auto& holder = MakeRect("Confetti");
        auto* confetti = holder.GetObject().AddComponent<GameObjects::ConfettiController>();
        // The emitter shares its parent with the pieces, so its local position can be compared
        // directly with theirs, and the widget has to tell it apart from the pieces it moves.
        auto& emitter = MakeRect("Emitter", &holder.GetObject());
        emitter.SetLocalPosition({0, -300, 0});
        confetti->emitter = &emitter;
        for (int i = 0; i < count; ++i)
        {
            auto& piece = MakeRect("Piece" + std::to_string(i), &holder.GetObject());
            piece.SetLocalPosition({40.0f * static_cast<float>(i), 200, 0});
            // The z scale differs from x and y, so a widget that restored one uniform scale would
            // fail the checks.
            piece.SetLocalScale({1.5f, 1.5f, 1});
            pieces.push_back(&piece);
        }
        Frames(1); // Start records the pieces
        return confetti;
    }

    // The place of piece i as MakeConfetti laid it out; both must use the same formula. Piece 2
    // belongs at (80, 200, 0).
    static Vector3 Home(int i) { return {40.0f * static_cast<float>(i), 200, 0}; }

    // Filled by MakeConfetti in index order, so pieces[i] matches Home(i). A second call in the
    // same test would append to it and break that match.
    std::vector<engine::Transform*> pieces;
};

TEST_F(ConfettiTest, SprayFliesEveryPieceFromTheEmitterBackToItsPlaceAfterItsDelay)
{
    auto* confetti = MakeConfetti(3);
    // A flight of 1 s with both delay bounds at 0.5 s, which takes the randomness out: all pieces
    // leave at 0.5 s and arrive at 1.5 s.
    confetti->SetAttributes(1, 0.5f, 0.5f, engine::Ease::Linear);
    confetti->Spray(false);
    // Checked before any step runs: the spray itself puts the pieces on the emitter at zero scale,
    // so they do not show at their old places while they wait.
    for (auto* piece : pieces)
    {
        EXPECT_EQ(piece->LocalPosition(), Vector3(0, -300, 0));
        EXPECT_EQ(piece->LocalScale(), Vector3::Zero());
    }
    PlayFor(0.5f); // the delay
    EXPECT_NEAR(Vector3::Distance(pieces[1]->LocalPosition(), {0, -300, 0}), 0, 1e-3f);
    PlayFor(0.5f); // halfway through a linear flight
    for (int i = 0; i < 3; ++i)
    {
        // Linear easing makes half the time half the way. Piece 2 goes from (0, -300) to (80, 200)
        // and is at (40, -50) here.
        EXPECT_NEAR(Vector3::Distance(pieces[i]->LocalPosition(), (Vector3(0, -300, 0) + Home(i)) * 0.5f), 0, 1e-3f);
        // Scale grows from zero along with the flight: half of the recorded 1.5 is 0.75, and half
        // of the recorded z of 1 is 0.5.
        EXPECT_NEAR(pieces[i]->LocalScale().x, 0.75f, 1e-4f);
        EXPECT_NEAR(pieces[i]->LocalScale().z, 0.5f, 1e-4f);
    }
    PlayFor(0.55f);
    for (int i = 0; i < 3; ++i)
    {
        // The end is compared exactly, without a tolerance: a finished flight must land on the
        // recorded values themselves.
        EXPECT_EQ(pieces[i]->LocalPosition(), Home(i));
        EXPECT_EQ(pieces[i]->LocalScale(), Vector3(1.5f, 1.5f, 1));
    }
    // The emitter, one of the children, never moved.
    EXPECT_EQ(confetti->emitter->LocalPosition(), Vector3(0, -300, 0));
    EXPECT_EQ(confetti->emitter->LocalScale(), Vector3::One());
}

TEST_F(ConfettiTest, DelaysAreDrawnWithinTheirBoundsPerPiece)
{
    auto* confetti = MakeConfetti(12);
    // Flights of 0.5 s after delays between 0.2 s and 1.5 s, so arrivals spread from 0.7 s to 2.0
    // s. No ease is given here.
    confetti->SetAttributes(0.5f, 0.2f, 1.5f, std::nullopt);
    confetti->Spray(false);
    PlayFor(0.2f);
    for (auto* piece : pieces) // nobody leaves before the smallest delay
        EXPECT_EQ(piece->LocalPosition(), Vector3(0, -300, 0));
    // Now at 1.1 s: a piece has arrived if its delay was at most about 0.6 s, and is still waiting
    // or flying otherwise.
    PlayFor(0.9f);
    int arrived = 0;
    for (int i = 0; i < 12; ++i)
        arrived += pieces[i]->LocalPosition() == Home(i);
    EXPECT_GT(arrived, 0);
    EXPECT_LT(arrived, 12); // delays differ from piece to piece
    // Now at 2.05 s, just past the latest possible arrival at 1.5 + 0.5 = 2.0 s.
    PlayFor(0.95f);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(pieces[i]->LocalPosition(), Home(i));
}

TEST_F(ConfettiTest, SpinTurnsEveryPieceToMinus1420DegreesTheShortWay)
{
    auto* confetti = MakeConfetti(2);
    confetti->SetAttributes(0.5f, 0, 0, engine::Ease::Linear);
    confetti->Spray(true);
    PlayFor(0.6f);
    // -1420 is four full turns back plus 20 degrees (-1440 + 20), so the final orientation equals
    // a turn of +20 degrees.
    const engine::Quaternion expected = engine::Quaternion::Euler(0, 0, -1420);
    for (auto* piece : pieces)
    {
        // The rotations are compared by what they do to the x axis, since a quaternion and its
        // negative describe the same rotation and comparing components could fail for equal turns.
        const Vector3 turned = piece->LocalRotation() * Vector3(1, 0, 0);
        const Vector3 wanted = expected * Vector3(1, 0, 0);
        EXPECT_NEAR(Vector3::Distance(turned, wanted), 0, 1e-4f);
    }
    EXPECT_EQ(confetti->emitter->LocalRotation(), engine::Quaternion::Identity());
}

TEST_F(ConfettiTest, CollapseAndLoadSendPiecesIntoTheEmitter)
{
    auto* confetti = MakeConfetti(3);
    confetti->SetAttributes(0.5f, 0, 0.5f, engine::Ease::Linear);
    confetti->Collapse();
    // The latest piece leaves at 0.5 s and flies for 0.5 s, so all are in by 1.0 s; one more step
    // is added.
    PlayFor(1.05f);
    for (auto* piece : pieces)
    {
        EXPECT_EQ(piece->LocalPosition(), Vector3(0, -300, 0));
        EXPECT_EQ(piece->LocalScale(), Vector3::Zero());
    }

    // A spray brings them back to the places recorded at start, not to the emitter.
    confetti->Spray(false);
    PlayFor(1.05f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pieces[i]->LocalPosition(), Home(i));

    // Load hides at once, and a spray still waiting for its delay does not bring them back.
    confetti->SetAttributes(0.5f, 0.3f, 0.3f, engine::Ease::Linear);
    confetti->Spray(false);
    // The order is the point: the spray is still inside its 0.3 s delay when the load comes. The
    // following 1.0 s is longer than that delay plus the 0.5 s flight, so a surviving spray would
    // have shown the pieces again.
    confetti->LoadConfetti();
    PlayFor(1.0f);
    for (auto* piece : pieces)
    {
        EXPECT_EQ(piece->LocalPosition(), Vector3(0, -300, 0));
        EXPECT_EQ(piece->LocalScale(), Vector3::Zero());
    }
}

TEST_F(ConfettiTest, WithoutEmitterTheOwnRectIsTheEmitterAndAnEmptyConfettiIsHarmless)
{
    auto& holder = MakeRect("Confetti");
    holder.SetLocalPosition({7, 8, 0});
    auto* confetti = holder.GetObject().AddComponent<GameObjects::ConfettiController>();
    auto& piece = MakeRect("Piece", &holder.GetObject());
    piece.SetLocalPosition({100, 100, 0});
    Frames(1);
    // With no emitter assigned, the spray fills the field with the widget's own rect.
    confetti->Spray(false);
    EXPECT_EQ(confetti->emitter.Get(), &holder);
    // The holder's local position is taken over as it stands as the piece's local position,
    // without conversion into the holder's space: the piece gets (7, 8) even though it is a child
    // of an object that is itself at (7, 8).
    EXPECT_EQ(piece.LocalPosition(), Vector3(7, 8, 0));

    auto& empty = MakeRect("Empty");
    auto* none = empty.GetObject().AddComponent<GameObjects::ConfettiController>();
    Frames(1);
    // With no children there is nothing to animate. The calls and the three seconds after them
    // only have to run through.
    none->Spray(true);
    none->Collapse();
    none->LoadConfetti();
    PlayFor(3);
}

// --- flying coins -------------------------------------------------------------------------------

class FlyingCoinsTest : public EffectWidgetsTest
{
protected:
    // Three coins at (0, 100 k) under the coins object at (50, 0), flying to a target at scene
    // position (150, -400): (100, -400) in the object's space.
    GameObjects::FlyingCoins* MakeCoins()
    {
        auto& holder = MakeRect("Coins");
        holder.SetLocalPosition({50, 0, 0});
        auto* coins = holder.GetObject().AddComponent<GameObjects::FlyingCoins>();
        for (int k = 0; k < 3; ++k)
        {
            auto& coin = MakeRect("Coin" + std::to_string(k), &holder.GetObject());
            coin.SetLocalPosition({0, 100.0f * static_cast<float>(k), 0});
            // The index in coinsRect is also the index of the coin's canvas group and recorded
            // position, which the cases below rely on.
            coins->coinsRect.emplace_back(&coin);
        }
        // The target is not a child of the coins object, so the widget has to convert its position
        // into the coins' space before using it as the end of a flight.
        auto& target = MakeRect("Target");
        target.SetLocalPosition({150, -400, 0});
        coins->target = &target;
        Frames(1);
        return coins;
    }

    // How far coin k is along its flight (0 at its place, 1 at the target).
    float Progress(GameObjects::FlyingCoins* coins, int k) const
    {
        const Vector3 start{0, 100.0f * static_cast<float>(k), 0};
        const Vector3 end{100, -400, 0};
        const Vector3 p = coins->coinsRect[static_cast<size_t>(k)]->LocalPosition();
        // Projects the coin's offset onto the straight line of flight and divides by the squared
        // length, which gives the fraction travelled. For coin 0 at (25, -100): (2500 + 40000) /
        // 170000 = 0.25. A sideways offset does not change the result.
        return Vector3::Dot(p - start, end - start) / (end - start).SqrMagnitude();
    }
};

TEST_F(FlyingCoinsTest, CoinsStartHiddenWithCanvasGroupsThatIgnoreInput)
{
    auto* coins = MakeCoins();
    // An assert, not an expect: with a different count the indexed access further down would be
    // out of step with the coins.
    ASSERT_EQ(coins->CoinsCanvasGroups().size(), 3u);
    for (const auto& group : coins->CoinsCanvasGroups())
    {
        EXPECT_FLOAT_EQ(group->Alpha(), 0);
        EXPECT_FALSE(group->BlocksRaycasts());
    }
    EXPECT_EQ(coins->CoinPositions()[2], Vector3(0, 200, 0));
}

TEST_F(FlyingCoinsTest, TwoWavesInsertFlightsAtTheirStaggeredTimes)
{
    auto* coins = MakeCoins();
    // One second per flight and two waves, which makes the interval between coins 1 / 2 = 0.5 s.
    engine::Sequence waves = coins->StartCoins(1, 2);
    // Flights at 0, 0.5, 1.0 and 1.5, 1.5, 2.0: the last ends at 3.
    EXPECT_FLOAT_EQ(waves.Duration(), 3.0f);

    // At 0.25 s only coin 0 has left; coin 1 follows at 0.5 s.
    PlayFor(0.25f);
    EXPECT_NEAR(Progress(coins, 0), 0.25f, 1e-4f);
    EXPECT_NEAR(Progress(coins, 1), 0, 1e-4f);
    EXPECT_FLOAT_EQ(coins->CoinsCanvasGroups()[1]->Alpha(), 0); // not flying yet
    PlayFor(1.0f); // t = 1.25
    EXPECT_NEAR(Progress(coins, 0), 1, 1e-4f); // wave 0 done, wave 1 not before 1.5
    EXPECT_FLOAT_EQ(coins->CoinsCanvasGroups()[0]->Alpha(), 0);
    // Coin 1 left at 0.5 s and coin 2 at 1.0 s, so at 1.25 s they have flown 0.75 and 0.25 of
    // their one second.
    EXPECT_NEAR(Progress(coins, 1), 0.75f, 1e-4f);
    EXPECT_NEAR(Progress(coins, 2), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(coins->CoinsCanvasGroups()[2]->Alpha(), 1);
    PlayFor(0.5f); // t = 1.75: coin 0 goes with coin 1 in the second wave
    EXPECT_NEAR(Progress(coins, 0), 0.25f, 1e-4f);
    EXPECT_NEAR(Progress(coins, 1), 0.25f, 1e-4f);
    EXPECT_NEAR(Progress(coins, 2), 0.75f, 1e-4f);
    PlayFor(0.5f); // t = 2.25
    // Coin 2 finished its first flight at 2.0 s and left again at once from its own place, so its
    // progress has dropped back to 0.25.
    EXPECT_NEAR(Progress(coins, 2), 0.25f, 1e-4f);
    // Now at 3.1 s, past the end of the last flight. The coins stay at the target, hidden by alpha
    // 0, and do not return to their places.
    PlayFor(0.85f);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_NEAR(Progress(coins, k), 1, 1e-4f);
        EXPECT_FLOAT_EQ(coins->CoinsCanvasGroups()[static_cast<size_t>(k)]->Alpha(), 0);
    }
}

TEST_F(FlyingCoinsTest, EveryFlightStartsUnturnedAndFadesInItsLastTenthOfASecond)
{
    auto* coins = MakeCoins();
    auto& coin = *coins->coinsRect[0];
    auto* group = coins->CoinsCanvasGroups()[0].Get();
    // An earlier turn that the flight must discard. If it started from 45 degrees instead of 0,
    // the halfway angle below would not be -70.
    coin.SetLocalEulerAngles({0, 0, 45});
    coins->MoveCoin(coin, group, {0, 0, 0}, {100, 0, 0}, 1);
    PlayFor(0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_NEAR(coin.LocalPosition().x, 50, 1e-3f);
    // Halfway along the short way from 0 to 220 degrees (-140): -70.
    const Vector3 turned = coin.LocalRotation() * Vector3(1, 0, 0);
    EXPECT_NEAR(std::atan2(turned.y, turned.x) * engine::Mathf::Rad2Deg, -70, 0.01f);
    PlayFor(0.45f); // t = 0.95: halfway through the fade
    // The fade runs from 0.9 s to 1.0 s, so at 0.95 s half the alpha is left.
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    PlayFor(0.1f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(FlyingCoinsTest, NoWaveOrAFractionOfOne)
{
    auto* coins = MakeCoins();
    // Zero, negative, NaN and infinite wave counts all give an empty sequence. NaN needs its own
    // attention in such a check, because comparisons like "less than or equal to zero" are false
    // for it.
    EXPECT_FLOAT_EQ(coins->StartCoins(1, 0).Duration(), 0);
    EXPECT_FLOAT_EQ(coins->StartCoins(1, -3).Duration(), 0);
    EXPECT_FLOAT_EQ(coins->StartCoins(1, std::nanf("")).Duration(), 0);
    EXPECT_FLOAT_EQ(coins->StartCoins(1, INFINITY).Duration(), 0);
    PlayFor(0.2f);
    EXPECT_NEAR(Progress(coins, 0), 0, 1e-4f);

    // Half a wave is one wave with an interval of 2: flights at 0, 2, 4.
    EXPECT_FLOAT_EQ(coins->StartCoins(1, 0.5f).Duration(), 5);
    // 2.5 waves are three.
    EXPECT_FLOAT_EQ(coins->StartCoins(1, 2.5f).Duration(), 2 + 2 * 0.4f + 1);
}

TEST_F(FlyingCoinsTest, ZeroDurationAndMissingPartsDoNotCrash)
{
    auto* coins = MakeCoins();
    // Both are cleared after Start has recorded three coins, so the widget meets the gaps when it
    // builds the flights, not while it sets up.
    coins->target = nullptr;
    coins->coinsRect[1] = nullptr;
    engine::Sequence waves = coins->StartCoins(0, 3);
    PlayFor(0.2f);
    // The sequence has to end by itself although it has no target to fly to; coin 0 is then at (0,
    // 0, 0), its own place.
    EXPECT_FALSE(waves.IsActive());
    EXPECT_EQ(coins->coinsRect[0]->LocalPosition(), Vector3::Zero());
}

// --- shake, banner, stars -------------------------------------------------------------------------

TEST_F(EffectWidgetsTest, ShakeStaysWithinItsRadiusAndEndsExactlyAtItsPlace)
{
    auto& screen = MakeRect("Screen");
    screen.SetLocalPosition({10, 20, 0});
    auto* shake = screen.GetObject().AddComponent<GameObjects::ScreenShake>();
    shake->parentRect = &screen;
    shake->shakeAmount = 25;
    Frames(1);

    shake->ScreenShakeForTime(0.5f);
    // Without this flag a screen that stayed still would pass the radius check.
    bool moved = false;
    for (int i = 0; i < 10; ++i)
    {
        Steps(1, 0.05f);
        const float d = Vector3::Distance(screen.LocalPosition(), {10, 20, 0});
        // The small excess over 25 allows for rounding in the distance of a point right at the
        // edge.
        EXPECT_LE(d, 25.0001f);
        moved = moved || d > 0;
        // At 0.25 s the screen is probably displaced. Recording that position as the new place
        // would leave the screen off (10, 20) at the end.
        if (i == 4) // a second call mid-shake keeps the place recorded first
            shake->ScreenShakeForTime(0.2f);
    }
    EXPECT_TRUE(moved);
    // Now at 0.6 s, beyond the end of both the first shake (0.5 s) and the second (0.25 + 0.2 =
    // 0.45 s).
    Steps(2, 0.05f);
    EXPECT_EQ(screen.LocalPosition(), Vector3(10, 20, 0));
    EXPECT_FALSE(shake->IsShaking());
}

TEST_F(EffectWidgetsTest, BannerScrollsOneLoopAndWrapsRowsThatLeftTheView)
{
    auto& holder = MakeRect("Banner");
    auto& row1 = MakeRect("Row1", &holder.GetObject());
    auto& row2 = MakeRect("Row2", &holder.GetObject());
    row1.SetSizeDelta({500, 50});
    row2.SetSizeDelta({500, 50});
    row1.SetLocalPosition({0, 0, 0});
    // One row width plus the spacing (500 + 20) to the right, so the two rows form an evenly
    // spaced strip. The wrap keeps this distance of 520.
    row2.SetLocalPosition({520, 0, 0});
    row1.GetObject().AddComponent<engine::ui::HorizontalLayoutGroup>()->SetSpacing(20);
    row2.GetObject().AddComponent<engine::ui::HorizontalLayoutGroup>()->SetSpacing(20);
    auto* banner = holder.GetObject().AddComponent<GameObjects::StarBanner>();
    banner->starContainer1 = &row1;
    banner->starContainer2 = &row2;
    // Each loop moves both rows 260 to the left in 0.5 s, so a row needs two loops to leave the
    // view.
    banner->starMove = 260;
    banner->starSpeed = 0.5f;
    Frames(1);

    banner->StartBannerScroll();
    banner->StartBannerScroll(); // already running: no second loop
    EXPECT_TRUE(banner->IsRunning());
    PlayFor(0.5f);
    EXPECT_NEAR(row1.LocalPosition().x, -260, 1e-3f);
    EXPECT_NEAR(row2.LocalPosition().x, 260, 1e-3f);
    // At -520 (< -500) row 1 has left the view: the next step, begun as this one completes, first
    // puts it right of the view (its width + spacing) and then moves on.
    PlayFor(0.5f);
    EXPECT_NEAR(row1.LocalPosition().x, 520, 1e-2f);
    EXPECT_NEAR(row2.LocalPosition().x, 0, 1e-2f);
    PlayFor(0.5f);
    EXPECT_NEAR(row1.LocalPosition().x, 260, 1e-2f);
    EXPECT_NEAR(row2.LocalPosition().x, -260, 1e-2f);
}

TEST_F(EffectWidgetsTest, LoadingStarsWaitPausedUntilStartedThenPulseInTurn)
{
    auto& holder = MakeRect("Stars");
    auto* loading = holder.GetObject().AddComponent<GameObjects::LoadingStars>();
    std::vector<engine::ui::RectTransform*> stars;
    for (int i = 0; i < 3; ++i)
    {
        stars.push_back(&MakeRect("Star" + std::to_string(i), &holder.GetObject()));
        loading->stars.emplace_back(stars.back());
    }
    Frames(1);
    for (auto* star : stars)
        EXPECT_EQ(star->LocalScale(), Vector3::One() * 0.5f);
    // A full second passes without a start call, long enough for a running animation to have
    // changed the scale.
    PlayFor(1);
    EXPECT_EQ(stars[0]->LocalScale(), Vector3::One() * 0.5f); // paused

    loading->StartLoadingAnimation();
    PlayFor(0.25f);
    // A star grows from 0.5 to 1.5 in 0.25 s and shrinks back in the next 0.25 s. The next star
    // starts growing when this one starts shrinking, so the pulses overlap by half.
    EXPECT_NEAR(stars[0]->LocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(stars[1]->LocalScale().x, 0.5f, 1e-4f);
    PlayFor(0.25f);
    EXPECT_NEAR(stars[0]->LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(stars[1]->LocalScale().x, 1.5f, 1e-4f);
    EXPECT_TRUE(loading->MainSequence().IsActive());
    PlayFor(3);
    EXPECT_TRUE(loading->MainSequence().IsPlaying()); // loops forever

    auto& none = MakeRect("NoStars");
    // Started with an empty star list and before the first frame has run, so the call cannot count
    // on setup done in Start.
    none.GetObject().AddComponent<GameObjects::LoadingStars>()->StartLoadingAnimation();
    Frames(2);
}

// --- movable, scalable, circle, avatar -------------------------------------------------------------

TEST_F(EffectWidgetsTest, MovableObjectMovesFromWhereItIsAndBackToItsStart)
{
    auto& rect = MakeRect("Callout");
    rect.SetLocalPosition({0, 100, 0});
    auto* movable = rect.GetObject().AddComponent<GameObjects::MovableObject>();
    Frames(1);

    // The first three arguments are an offset from the current position, not a destination: y goes
    // from 100 to 400. No step runs before the check.
    movable->Move(0, 300, 0, 0, engine::Ease::Linear); // zero duration: at once
    EXPECT_EQ(rect.LocalPosition(), Vector3(0, 400, 0));
    movable->Move(10, -100, 2, 0.5f, engine::Ease::Linear);
    PlayFor(0.25f);
    // Half of the offset (10, -100, 2) added to (0, 400, 0).
    EXPECT_NEAR(Vector3::Distance(rect.LocalPosition(), {5, 350, 1}), 0, 1e-3f);
    PlayFor(0.3f);
    EXPECT_EQ(rect.LocalPosition(), Vector3(10, 300, 2));

    // Returns to the place recorded in the first frame, (0, 100, 0), not to where the latest move
    // began.
    engine::Sequence back = movable->LocalMoveToInitialPosition(0.5f, engine::Ease::OutQuad);
    EXPECT_FLOAT_EQ(back.Duration(), 0.5f);
    PlayFor(0.55f);
    EXPECT_EQ(rect.LocalPosition(), Vector3(0, 100, 0));
    // Returning when already there, with zero duration, must leave the position unchanged.
    movable->LocalMoveToInitialPosition(0, engine::Ease::Linear);
    EXPECT_EQ(rect.LocalPosition(), Vector3(0, 100, 0));
}

TEST_F(EffectWidgetsTest, ScalableObjectScalesOnlyOnWideScreens)
{
    struct Case
    {
        int width, height;
        // What the scale is expected to be multiplied by: 1 on a narrow screen, otherwise 0.576
        // divided by width over height. For 1200 x 2000 that is 0.576 / 0.6 = 0.96.
        float factor;
    };
    const std::vector<Case> cases = {
        {1080, 1920, 1},           // 0.5625: narrower than 0.6, left alone
        {1536, 2048, 0.576f / 0.75f}, // 0.75: 0.768
        {1200, 2000, 0.96f},       // exactly 0.6 counts as wide
    };
    for (const Case& c : cases)
    {
        // The size is set before the object's first frame, because the object adjusts itself to
        // the screen then.
        engine::ui::Screen::SetSize(c.width, c.height);
        auto& rect = MakeRect("Frame");
        rect.SetLocalScale({2, 2, 1});
        rect.SetAnchoredPosition({100, 50});
        auto* scalable = rect.GetObject().AddComponent<GameObjects::ScalableObject>();
        // Makes the anchored y follow the factor too, while x stays: at 0.768 the position (100,
        // 50) becomes (100, 38.4).
        scalable->adjustY = true;
        Frames(1);
        EXPECT_NEAR(rect.LocalScale().x, 2 * c.factor, 1e-5f) << c.width << "x" << c.height;
        // The z scale starts at 1, so it ends as the factor itself; all three axes are scaled.
        EXPECT_NEAR(rect.LocalScale().z, c.factor, 1e-5f);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 100);
        EXPECT_NEAR(rect.AnchoredPosition().y, 50 * c.factor, 1e-4f);
    }
}

TEST_F(EffectWidgetsTest, ScalableObjectOverrideAndResolutionTweens)
{
    engine::ui::Screen::SetSize(1536, 2048);
    auto& rect = MakeRect("Frame");
    // A zero scale cannot be multiplied up to anything visible, which is why the widget falls back
    // on the design scale here.
    rect.SetLocalScale(Vector3::Zero());
    auto* scalable = rect.GetObject().AddComponent<GameObjects::ScalableObject>();
    Frames(1);

    // Zero scale: the design scale (1, 1, 1) × 0.768 × 1.2.
    scalable->ScaleWithResolution(0.3f, 1.2f);
    PlayFor(0.35f);
    EXPECT_NEAR(rect.LocalScale().x, 0.9216f, 1e-5f);
    EXPECT_NEAR(rect.LocalScale().y, 0.9216f, 1e-5f);
    EXPECT_NEAR(rect.LocalScale().z, 0.9216f, 1e-5f);

    scalable->Scale(2, 0);
    EXPECT_EQ(rect.LocalScale(), Vector3::One() * 2.0f);
    scalable->overRideScale = true;
    scalable->specificScale = 0.5f;
    // The override replaces the 0.768 of this screen: current scale 2 times 0.5 times the scalar 1
    // gives 1.
    scalable->ScaleWithResolution(0, 1);
    EXPECT_EQ(rect.LocalScale(), Vector3::One());

    engine::ui::Screen::SetSize(1080, 1920); // narrow: straight to the scalar
    // The override is still switched on but plays no part on a narrow screen: the result is 0.7,
    // not 0.35.
    scalable->ScaleWithResolution(0, 0.7f);
    EXPECT_NEAR(rect.LocalScale().x, 0.7f, 1e-6f);
}

TEST_F(EffectWidgetsTest, BorderedCircleSetsBothColoursAtOnce)
{
    auto& rect = MakeRect("Dot");
    auto* circle = rect.GetObject().AddComponent<GameObjects::BorderedCircle>();
    auto* bg = MakeRect("Bg", &rect.GetObject()).GetObject().AddComponent<engine::ui::Image>();
    auto* border = MakeRect("Border", &rect.GetObject()).GetObject().AddComponent<engine::ui::Image>();
    circle->bg = bg;
    circle->border = border;
    // No frame runs between setting the colours and reading them, so the change has to be
    // immediate. The alpha of 0.5 must come through as given.
    circle->SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(bg->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(border->GetColor(), Color(0, 0, 1, 0.5f));
    circle->SetDefaultColors();
    EXPECT_EQ(bg->GetColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(border->GetColor(), Color(0.33f, 0.22f, 0.56f, 1));
}

TEST_F(EffectWidgetsTest, AvatarShowsPosesFadesAndMoves)
{
    using ImageName = GameObjects::LevelEndAvatar::ImageName;
    auto& rect = MakeRect("Avatar");
    rect.SetLocalPosition({0, -200, 0});
    auto* avatar = rect.GetObject().AddComponent<GameObjects::LevelEndAvatar>();
    auto* image = rect.GetObject().AddComponent<engine::ui::Image>();
    avatar->avatarImage = image;
    avatar->avatarRect = &rect;
    Frames(1);

    // Picking at random from an empty list must leave the image as it is, here without a sprite.
    avatar->RandomizeSprite(); // no poses: nothing
    EXPECT_EQ(image->GetSprite(), nullptr);

    auto happy = std::make_shared<engine::ui::Sprite>();
    auto clapping = std::make_shared<engine::ui::Sprite>();
    auto clapping2 = std::make_shared<engine::ui::Sprite>();
    // Two entries share a name on purpose: a lookup by name has to settle on the first, while a
    // random pick may return either.
    avatar->avatarSprites = {{ImageName::Happy, happy}, {ImageName::Clapping, clapping}, {ImageName::Clapping, clapping2}};
    avatar->SetSprite(ImageName::Clapping);
    EXPECT_EQ(image->GetSprite(), clapping); // the first entry of that name
    avatar->SetSprite(ImageName::ThumbsUp);  // no entry: unchanged
    EXPECT_EQ(image->GetSprite(), clapping);
    // The pick is random, so only membership in the list can be checked; ten draws make a stray
    // result more likely to show.
    for (int i = 0; i < 10; ++i)
    {
        avatar->RandomizeSprite();
        const auto& s = image->GetSprite();
        EXPECT_TRUE(s == happy || s == clapping || s == clapping2);
    }
    EXPECT_EQ(engine::EnumName(ImageName::ThumbsUp), "ThumbsUp");
    // Pins the number behind the name, so inserting or reordering entries ahead of it would fail
    // here.
    EXPECT_EQ(static_cast<int>(ImageName::ThumbsUp), 5);

    // Zero duration takes effect at once, which also gives the following fade in a known start at
    // alpha 0.
    avatar->FadeOut(0, 0);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    avatar->FadeIn(1, 0.5f);
    PlayFor(0.55f);
    EXPECT_FLOAT_EQ(image->Alpha(), 1);

    avatar->MoveAvatar({300, 400, 0}, 0.5f);
    PlayFor(0.55f);
    // The destination is a scene position, so it is compared with Position(), whereas the return
    // below goes to the local position recorded at the start.
    EXPECT_NEAR(Vector3::Distance(rect.Position(), {300, 400, 0}), 0, 1e-3f);
    avatar->MoveAvatarToOriginalLocalPos(0);
    EXPECT_EQ(rect.LocalPosition(), Vector3(0, -200, 0));
}

} // namespace
