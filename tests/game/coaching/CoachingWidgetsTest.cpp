/*
 * Checks the coaching pieces one at a time: the arrow's angle, placement and fade, the tips
 * overlay, and the board's lifetime as the published scene. Input blocking changes at once while
 * alpha follows over time, so the tests read the raycast flag directly after a call and the alpha
 * only after running the clock.
 */
#include "CoachingFixture.h"

using namespace coaching;

namespace
{

class CoachingWidgets : public CoachingFixture
{
};

} // namespace

TEST(CoachingArrowAngle, PointsFromStartToEnd)
{
    struct Case
    {
        engine::Vector3 start, end;
        float degrees;
    };
    // A line running left gives 180 or more, so (10,10) to (0,0) is 45 + 180 = 225 and not -135,
    // while one falling to the right stays negative. Two equal points give 0.
    for (const Case& c : {Case{{0, 0, 0}, {10, 0, 0}, 0}, Case{{10, 0, 0}, {0, 0, 0}, 180},
                          Case{{0, 0, 0}, {10, 10, 0}, 45}, Case{{10, 10, 0}, {0, 0, 0}, 225},
                          Case{{0, 0, 0}, {10, -10, 0}, -45}, Case{{0, 0, 0}, {0, 10, 0}, 90},
                          Case{{0, 10, 0}, {0, 0, 0}, -90}, Case{{3, 3, 0}, {3, 3, 0}, 0}})
    {
        SCOPED_TRACE(c.degrees);
        EXPECT_NEAR(GameObjects::CoachingArrowController::AngleBetween(c.start, c.end), c.degrees, 1e-3);
    }
}

TEST_F(CoachingWidgets, ArrowSitsHalfwayTurnedAlongTheLine)
{
    GameObjects::CoachingArrowController* arrow = Arrow();
    // The middle is ((-100 + 100) / 2, (0 + 200) / 2) = (0, 100). Depth is not averaged: z stays
    // at the start's 5. Equal runs of 200 in x and y give 45 degrees.
    arrow->SetArrow({-100, 0, 5}, {100, 200, 9});
    const engine::Vector3 p = arrow->arrow->LocalPosition();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 100, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    EXPECT_NEAR(arrow->arrow->LocalEulerAngles().z, 45, 1e-3);
    EXPECT_TRUE(arrow->canvasGroup->BlocksRaycasts());
    RunFor(0.3);
    EXPECT_NEAR(arrow->canvasGroup->Alpha(), 1, 1e-3);
    arrow->FadeArrow();
    EXPECT_FALSE(arrow->canvasGroup->BlocksRaycasts());
    RunFor(0.3);
    EXPECT_NEAR(arrow->canvasGroup->Alpha(), 0, 1e-3);
}

TEST_F(CoachingWidgets, TipsScreenStartsHiddenShowsAndClosesWithItsButton)
{
    auto* tips = engine::Runtime::Current().FindObjectOfType<GameObjects::CoachingTipsScreen>();
    ASSERT_NE(tips, nullptr);
    StartBoard(); // the overlay takes input only while its scene does
    EXPECT_EQ(tips->screenAlpha->Alpha(), 0);
    EXPECT_FALSE(tips->screenAlpha->BlocksRaycasts());
    EXPECT_FALSE(tips->groupRoot->Enabled());

    tips->ShowScreen();
    EXPECT_TRUE(tips->groupRoot->Enabled());
    EXPECT_TRUE(tips->screenAlpha->BlocksRaycasts());
    // Half of the 0.2 s fade should give about 0.5; the wide bounds leave room for frame steps.
    RunFor(0.1);
    EXPECT_GT(tips->screenAlpha->Alpha(), 0.2f);
    EXPECT_LT(tips->screenAlpha->Alpha(), 0.8f); // linear over 0.2 s
    RunFor(0.15);
    EXPECT_NEAR(tips->screenAlpha->Alpha(), 1, 1e-3);

    Tap(*tips->closeBtn);
    EXPECT_FALSE(tips->groupRoot->Enabled());
    EXPECT_FALSE(tips->screenAlpha->BlocksRaycasts());
    RunFor(0.15);
    EXPECT_NEAR(tips->screenAlpha->Alpha(), 0, 1e-3);
}

TEST_F(CoachingWidgets, BoardPublishesItselfUntilItGoes)
{
    EXPECT_EQ(board->sceneType, VorbalinaScenes::Coaching);
    EXPECT_EQ(UserCoachingController::GetScene(), board);
    // Hidden until the home tutorial starts it.
    EXPECT_EQ(board->canvasGroup->Alpha(), 0);
    EXPECT_FALSE(board->canvasGroup->BlocksRaycasts());

    // A frame runs before the lookup, which must then give null and not the destroyed board.
    board->GetObject().Destroy();
    Frame();
    EXPECT_EQ(UserCoachingController::GetScene(), nullptr);
}
