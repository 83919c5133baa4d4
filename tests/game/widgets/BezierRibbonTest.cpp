/*
 * Tests the curve paths, the ribbon that flies along them and the end-of-game flourish that
 * combines three ribbons with text masks and confetti. A path turns its four markers into points,
 * a trail copies those points at set-up and then flies the copy, and the flourish places its
 * flights on one timeline. The fixtures build on each other in the same order, each reusing the
 * paths of the one before. Time moves in fixed steps, so positions and fill amounts can be
 * compared at known moments.
 */
#include "WidgetFixture.h"

#include "game/widgets/ParticleEffect.h"
#include "game/widgets/GameEndUnlockedChestSequence.h"
#include "game/widgets/RibbonTrail.h"
#include "game/widgets/VorbalinaBezierPath.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace
{

using engine::Vector3;
using Utils::VorbalinaBezierPath;

// Supplies paths with known markers and a clock that moves in steps of 0.05 s.
class BezierRibbonTest : public WidgetFixture
{
protected:
    // A path whose four markers sit at the given local positions under a path object at `origin`.
    VorbalinaBezierPath* MakePath(Vector3 origin, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3)
    {
        // The holder is only shifted, so a scene point is the marker's local position plus the
        // origin: with origin (100, 0, 0), a marker at (0, 50, 0) reads as (100, 50, 0).
        auto& holder = MakeRect("Path");
        holder.SetLocalPosition(origin);
        auto* path = holder.GetObject().AddComponent<VorbalinaBezierPath>();
        const Vector3 points[4] = {p0, p1, p2, p3};
        engine::ui::RectTransform* markers[4];
        for (int i = 0; i < 4; ++i)
        {
            markers[i] = &MakeRect("Marker" + std::to_string(i), &holder.GetObject());
            markers[i]->SetLocalPosition(points[i]);
        }
        path->startPoint = markers[0];
        path->controlPoint1 = markers[1];
        path->controlPoint2 = markers[2];
        path->endPoint = markers[3];
        return path;
    }

    // Adding 0.5 before the cast rounds to the nearest step count. Without it, a quotient just
    // under 7 for 0.35 s would be cut to 6 steps and the later readings would be early.
    static void PlayFor(float seconds) { Steps(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
};

// The points come in the order a chained curve needs: the end first, then the two controls. The
// start is left out because it has its own getter.
TEST_F(BezierRibbonTest, PathHandsOutScenePointsEndFirstAndReadsMarkersOnDemand)
{
    auto* path = MakePath({100, 0, 0}, {0, 0, 0}, {0, 50, 0}, {50, 100, 0}, {100, 100, 0});
    EXPECT_EQ(path->GetStartPoint(), Vector3(100, 0, 0));
    EXPECT_EQ(path->GetLocalStartPoint(), Vector3(0, 0, 0));
    const auto points = path->GetBezierPoints();
    EXPECT_EQ(points[0], Vector3(200, 100, 0)); // end
    EXPECT_EQ(points[1], Vector3(100, 50, 0));  // control near the start
    EXPECT_EQ(points[2], Vector3(150, 100, 0)); // control near the end
    const auto local = path->GetLocalBezierPoints();
    EXPECT_EQ(local[0], Vector3(100, 100, 0));
    EXPECT_EQ(local[1], Vector3(0, 50, 0));
    EXPECT_EQ(local[2], Vector3(50, 100, 0));

    // Start switches the path object off; the markers stay readable, and moving one shows at the
    // next call.
    Frames(1);
    EXPECT_FALSE(path->GetObject().ActiveSelf());
    path->endPoint->SetLocalPosition({100, 300, 0});
    EXPECT_EQ(path->GetBezierPoints()[0], Vector3(200, 300, 0));

    // The curve itself.
    EXPECT_EQ(path->PointAt(0), Vector3(100, 0, 0));
    EXPECT_EQ(path->PointAt(1), Vector3(200, 300, 0));
    // At t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8. That gives x = 3/8 + 1/8 = 0.5 and y
    // = 3/8 + 3/8 = 0.75.
    EXPECT_EQ(VorbalinaBezierPath::Evaluate({0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, 0.5f), Vector3(0.5f, 0.75f, 0));
}

TEST_F(BezierRibbonTest, EditorPreviewDrawsTwentyDotsAndTheHandlesOnlyWhenAskedFor)
{
    // The markers lie at z = 5 so that the two parts of the preview can be told apart: the dots
    // keep that depth, while the handle lines are flattened to z = 0.
    auto* path = MakePath({}, {0, 0, 5}, {0, 10, 5}, {10, 10, 5}, {10, 0, 5});
    EXPECT_TRUE(path->BuildPreview().dots.empty());
    EXPECT_TRUE(path->BuildPreview().lines.empty());

    path->showGizmoPath = true;
    const auto preview = path->BuildPreview();
    ASSERT_EQ(preview.dots.size(), 20u); // t = 0 .. 0.95: summed steps miss t = 1
    EXPECT_EQ(preview.dots.front(), Vector3(0, 0, 5));
    EXPECT_NEAR(Vector3::Distance(preview.dots.back(), path->PointAt(0.95f)), 0, 1e-3f);
    EXPECT_FLOAT_EQ(preview.dotRadius, 0.01f);
    EXPECT_EQ(preview.color, engine::Color(0, 1, 0, 1));
    // One line joins the start to its control and the other joins the second control to the end.
    ASSERT_EQ(preview.lines.size(), 2u);
    EXPECT_EQ(preview.lines[0].first, Vector3(0, 0, 0)); // in the x/y plane
    EXPECT_EQ(preview.lines[0].second, Vector3(0, 10, 0));
    EXPECT_EQ(preview.lines[1].first, Vector3(10, 10, 0));
    EXPECT_EQ(preview.lines[1].second, Vector3(10, 0, 0));
}

// Missing markers read as zero and cause no null access, so a path that is only half set up can
// still be asked for its points.
TEST_F(BezierRibbonTest, PathWithoutMarkersReadsTheOrigin)
{
    auto& holder = MakeRect("Empty");
    auto* path = holder.GetObject().AddComponent<VorbalinaBezierPath>();
    EXPECT_EQ(path->GetStartPoint(), Vector3::Zero());
    EXPECT_EQ(path->GetBezierPoints()[2], Vector3::Zero());
}

// Adds two paths that meet at (100, 100), which lets a ribbon cross from one to the other without
// a jump.
class RibbonTest : public BezierRibbonTest
{
protected:
    // Two paths laid out end to start: (0,0) -> (100,100) -> (200,0).
    void MakeChain()
    {
        first = MakePath({}, {0, 0, 0}, {0, 50, 0}, {50, 100, 0}, {100, 100, 0});
        second = MakePath({}, {100, 100, 0}, {150, 100, 0}, {200, 50, 0}, {200, 0, 0});
    }

    VorbalinaBezierPath* first = nullptr;
    VorbalinaBezierPath* second = nullptr;
};

TEST_F(RibbonTest, RibbonCopiesSixPointsInPathOrderAndFliesTheChain)
{
    MakeChain();
    auto& ribbonRect = MakeRect("Ribbon");
    // Placed far from the paths, so the later position (0, 0, 0) proves that the set-up moved the
    // ribbon to the start of the first path.
    ribbonRect.SetLocalPosition({-500, -500, 0});
    auto* trail = MakeRect("Trail").GetObject().AddComponent<GameObjects::RibbonTrail>();
    trail->ribbon = &ribbonRect;
    trail->ribbonPath = {first, second};
    Frames(1);

    trail->SetupRibbonValue();
    // Each path adds three points in the order end, first control, second control, so two paths
    // make six and the end of the second path sits at index 3.
    const std::vector<Vector3> expected = {{100, 100, 0}, {0, 50, 0},   {50, 100, 0},
                                           {200, 0, 0},   {150, 100, 0}, {200, 50, 0}};
    EXPECT_EQ(trail->RibbonPathPoints(), expected);
    EXPECT_EQ(ribbonRect.Position(), Vector3(0, 0, 0));
    EXPECT_TRUE(ribbonRect.GetObject().ActiveSelf());

    engine::Tween flight = trail->PopRibbon();
    EXPECT_FLOAT_EQ(flight.Duration(), 0.45f);
    PlayFor(0.1f);
    const Vector3 early = ribbonRect.Position();
    EXPECT_GT(early.x, 0); // on its way along the first segment, up and to the right
    EXPECT_GT(early.y, 0);
    EXPECT_LT(early.x, 100);
    // Together with the first 0.1 s this makes 0.5 s, beyond the flight's 0.45 s, so the ribbon
    // rests on the last end point.
    PlayFor(0.4f);
    EXPECT_NEAR(Vector3::Distance(ribbonRect.Position(), {200, 0, 0}), 0, 1e-3f);

    // The copy is refreshed only by the set-up: moving a marker changes the next set-up.
    second->endPoint->SetLocalPosition({300, 0, 0});
    EXPECT_EQ(trail->RibbonPathPoints()[3], Vector3(200, 0, 0));
    trail->SetupRibbonValue();
    EXPECT_EQ(trail->RibbonPathPoints()[3], Vector3(300, 0, 0));
}

// Covers both halves of an incomplete set-up: a ribbon without paths is left where it is, and
// paths without a ribbon are still copied but start no flight.
TEST_F(RibbonTest, RibbonWithoutPathsOrRibbonStaysPut)
{
    auto& ribbonRect = MakeRect("Ribbon");
    ribbonRect.SetLocalPosition({7, 7, 0});
    auto* trail = MakeRect("Trail").GetObject().AddComponent<GameObjects::RibbonTrail>();
    trail->ribbon = &ribbonRect;
    trail->SetupRibbonValue();
    EXPECT_TRUE(trail->RibbonPathPoints().empty());
    EXPECT_FALSE(trail->PopRibbon().IsActive());
    EXPECT_EQ(ribbonRect.LocalPosition(), Vector3(7, 7, 0));

    MakeChain();
    trail->ribbon = nullptr;
    // The null entry is skipped and the other path still counts, which leaves three points.
    trail->ribbonPath = {nullptr, second};
    trail->SetupRibbonValue();
    EXPECT_EQ(trail->RibbonPathPoints().size(), 3u);
    EXPECT_FALSE(trail->PopRibbon().IsActive());
}

// Builds the complete flourish on top of the two chained paths and keeps pointers to its parts for
// the checks.
class UnlockedChestTest : public RibbonTest
{
protected:
    GameObjects::GameEndUnlockedChestSequence* MakeFlourish()
    {
        MakeChain();
        auto& holder = MakeRect("Flourish");
        group = holder.GetObject().AddComponent<engine::ui::CanvasGroup>();
        auto* flourish = holder.GetObject().AddComponent<GameObjects::GameEndUnlockedChestSequence>();
        flourish->mainCanvasGroup = group;
        // Pointers to the fixture's own fields let one loop create the three masks and ribbons and
        // store them by name.
        engine::ui::Image** masks[3] = {&topMask, &leftMask, &rightMask};
        engine::ui::RectTransform** ribbons[3] = {&top, &left, &right};
        for (int i = 0; i < 3; ++i)
        {
            *masks[i] = MakeRect("Mask" + std::to_string(i), &holder.GetObject())
                            .GetObject()
                            .AddComponent<engine::ui::Image>();
            *ribbons[i] = &MakeRect("Ribbon" + std::to_string(i), &holder.GetObject());
        }
        flourish->topTextMask = topMask;
        flourish->bottomLeftTextMask = leftMask;
        flourish->bottomRightTextMask = rightMask;
        flourish->topRibbon = top;
        flourish->bottomLeftRibbon = left;
        flourish->bottomRightRibbon = right;
        // The top ribbon flies the whole chain from (0, 0) to (200, 0). The left one flies the
        // second half from (100, 100), and the right one the first half, ending at (100, 100).
        flourish->topRibbonPath = {first, second};
        flourish->bottomLeftRibbonPath = {second};
        flourish->bottomRightRibbonPath = {first};
        particles = MakeRect("Confetti", &holder.GetObject()).GetObject().AddComponent<GameObjects::ParticleEffect>();
        flourish->confetti = particles;
        Frames(1);
        return flourish;
    }

    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::Image *topMask = nullptr, *leftMask = nullptr, *rightMask = nullptr;
    engine::ui::RectTransform *top = nullptr, *left = nullptr, *right = nullptr;
    GameObjects::ParticleEffect* particles = nullptr;
};

TEST_F(UnlockedChestTest, StartsHiddenAndSetsUpMasksAndRibbons)
{
    auto* flourish = MakeFlourish();
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());

    // The screen is shown first so that Init has something to hide; otherwise the zero alpha from
    // start-up would prove nothing.
    flourish->ShowScreen(true);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    flourish->Init();
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(topMask->FillAmount(), 0);
    EXPECT_FLOAT_EQ(rightMask->FillAmount(), 0);
    // Each ribbon waits at the start of its own first path.
    EXPECT_EQ(top->Position(), Vector3(0, 0, 0));
    EXPECT_EQ(left->Position(), Vector3(100, 100, 0));
    EXPECT_EQ(right->Position(), Vector3(0, 0, 0));
}

// Samples the timeline at 0.05, 0.3, 0.7, 0.8, 1.15 and 1.5 s. The calls add up, so changing one
// duration shifts every later reading.
TEST_F(UnlockedChestTest, FlourishTimeline)
{
    auto* flourish = MakeFlourish();
    flourish->Init();
    engine::Sequence sequence = flourish->StartAnimation();
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.45f);

    PlayFor(0.05f);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_EQ(top->Position(), Vector3(0, 0, 0)); // the top ribbon leaves at 0.1
    PlayFor(0.25f); // 0.3
    EXPECT_NE(top->Position(), Vector3(0, 0, 0));
    EXPECT_EQ(left->Position(), Vector3(100, 100, 0)); // leaves at 0.35
    EXPECT_FLOAT_EQ(topMask->FillAmount(), 0);
    PlayFor(0.4f); // 0.7
    // The top mask reads 0.5 at 0.7 s and 0.75 at 0.8 s, which fits an even fill of 0.4 s that
    // begins at 0.5 s.
    EXPECT_NEAR(topMask->FillAmount(), 0.5f, 1e-4f);
    EXPECT_NE(right->Position(), Vector3(0, 0, 0));
    // Nothing has been announced at 0.7 s, but the text is there at 0.8 s, so the line is spoken
    // between these two samples.
    EXPECT_TRUE(spoken.empty());
    PlayFor(0.1f); // 0.8
    EXPECT_EQ(spoken, std::vector<std::string>{"Preparing your treasure chest"});
    EXPECT_NEAR(topMask->FillAmount(), 0.75f, 1e-4f);
    EXPECT_GT(Vector3::Distance(top->Position(), {200, 0, 0}), 1); // lands at 0.9
    PlayFor(0.35f); // 1.15
    // With the same 0.4 s fill, 0.875 places the left mask's beginning at 0.8 s and 0.25 places
    // the right one's at 1.05 s. The right mask is then full at 1.45 s, the length of the
    // sequence.
    EXPECT_NEAR(leftMask->FillAmount(), 0.875f, 1e-4f);
    EXPECT_NEAR(rightMask->FillAmount(), 0.25f, 1e-4f);
    EXPECT_TRUE(sequence.IsActive());
    PlayFor(0.35f); // 1.5
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FLOAT_EQ(rightMask->FillAmount(), 1);
    EXPECT_NEAR(Vector3::Distance(top->Position(), {200, 0, 0}), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(left->Position(), {200, 0, 0}), 0, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(right->Position(), {100, 100, 0}), 0, 1e-3f);
    EXPECT_EQ(spoken.size(), 1u);
}

// Without masks, ribbons or confetti the sequence keeps its length and still speaks once, so code
// that waits for its end does not depend on the artwork.
TEST_F(UnlockedChestTest, FlourishWithNothingSetStillLastsItsTime)
{
    auto& holder = MakeRect("Bare");
    auto* flourish = holder.GetObject().AddComponent<GameObjects::GameEndUnlockedChestSequence>();
    Frames(1);
    flourish->Init();
    flourish->ShowScreen(true);
    engine::Sequence sequence = flourish->StartAnimation();
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.45f);
    PlayFor(1.5f);
    EXPECT_EQ(spoken.size(), 1u);
}

} // namespace
