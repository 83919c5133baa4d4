/*
 * Runs the daily prize's path, award and pulse effects on small hand-built objects and checks
 * positions, visibility and colours as the test clock advances. Paths are made from four points
 * and handed to the award controller, which joins them into one trail for its trail burst to fly;
 * the pulse controller is tested by itself. Paths and controllers do their start-up work in the
 * first frame, so whatever that work reads has to be wired before Frames(1), and its results can
 * be read only afterwards.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/core/Qor.h"
#include "framework/dailyprize/BezierPath.h"
#include "framework/dailyprize/DailyPrizePulseController.h"
#include "framework/dailyprize/EntryAwardAnimationController.h"

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

namespace
{

using engine::Vector3;
using qor::ParticleEffects::DailyPrize::DailyPrizePulseController;
using qor::ParticleEffects::DailyPrize::EntryAwardAnimationController;
using qor::ParticleEffects::Utils::BezierPath;
using Anim = EntryAwardAnimationController::EntryAwardAnimation;

// Compares each axis with a small tolerance, because curve evaluation and animation leave rounding
// errors that an exact comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class EffectsTest : public DailyPrizeFixture
{
protected:
    engine::Transform* Point(const char* name, engine::Object* parent, Vector3 at)
    {
        engine::Transform& t = Node(name, parent)->GetTransform();
        t.SetPosition(at);
        return &t;
    }
    // The points are passed in curve order: start, two controls, end. GetBezierPoints returns them
    // in a different order and without the start.
    BezierPath* MakePath(const char* name, Vector3 s, Vector3 c1, Vector3 c2, Vector3 e)
    {
        engine::Object* object = Node(name, nullptr);
        auto* path = object->AddComponent<BezierPath>();
        path->startPoint = Point("S", object, s);
        path->controlPoint1 = Point("C1", object, c1);
        path->controlPoint2 = Point("C2", object, c2);
        path->endPoint = Point("E", object, e);
        return path;
    }
    // A burst: an object with a picture and a particle system.
    engine::Transform* Burst(const char* name, engine::Object* parent)
    {
        engine::Object* object = Node(name, parent);
        object->AddComponent<engine::ui::Image>();
        object->AddComponent<engine::fx::ParticleSystem>();
        return &object->GetTransform();
    }
    // The paths are added before the frame at the end, in which the controller collects their
    // points and puts its parts in place. The order of the paths is the order of flight, and an
    // empty list is allowed.
    EntryAwardAnimationController* MakeController(std::vector<BezierPath*> paths)
    {
        engine::Object* object = Node("Entry Award", nullptr);
        auto* controller = object->AddComponent<EntryAwardAnimationController>();
        controller->startExplosionRect = Burst("Start Burst", object);
        controller->endExplosionRect = Burst("End Burst", object);
        controller->maxExplosionRect = Burst("Max Burst", object);
        controller->trailRect = Burst("Trail", object);
        // Both markers lie away from the trails used in these tests, so a burst found at -5 or 5
        // was placed by its marker and not by a path.
        controller->startExplosionLocation = Point("Start Here", object, {-5, -5, 0});
        controller->endExplosionLocation = Point("End Here", object, {5, 5, 0});
        controller->maxExpTicketImage = Picture("Ticket", object);
        for (BezierPath* path : paths)
            controller->trailPath.push_back(path);
        Frames(1);
        return controller;
    }
    // Reads the part's own active flag, whatever the state of its parents.
    static bool Shown(const engine::Handle<engine::Transform>& t) { return t->GetObject().ActiveSelf(); }
};

TEST_F(EffectsTest, APathFollowsTheCubicCurveAndHidesItsMarkers)
{
    BezierPath* path = MakePath("Path", {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    Frames(1);
    EXPECT_FALSE(path->GetObject().ActiveSelf());
    // At the midpoint the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y =
    // 3/8 + 3/8 = 0.75. The path can be evaluated although its object is now inactive.
    ExpectNear(path->Evaluate(0.5f), {0.5f, 0.75f, 0});
    ExpectNear(path->Evaluate(0), {0, 0, 0});
    ExpectNear(path->Evaluate(1), {1, 0, 0});
    // The order is end, first control, second control. The start is left out, because in a joined
    // trail each piece begins where the previous one ended.
    const auto points = path->GetBezierPoints();
    ExpectNear(points[0], {1, 0, 0});
    ExpectNear(points[1], {0, 1, 0});
    ExpectNear(points[2], {1, 1, 0});
}

TEST_F(EffectsTest, TwoPathsGiveSixTrailPointsAndTheResetPlacesEveryPart)
{
    BezierPath* first = MakePath("First", {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    // The start at 9, 9, 9 is deliberately out of line: it must not turn up in the trail, whose
    // second piece begins at the first path's end, 1, 0, 0.
    BezierPath* second = MakePath("Second", {9, 9, 9}, {1, -1, 0}, {2, -1, 0}, {2, 0, 0});
    auto* controller = MakeController({first, second});
    const std::vector<Vector3> expected = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0, 0}, {1, -1, 0}, {2, -1, 0}};
    // Fatal on a mismatch, so that the loop below can't index past the end of a shorter list.
    ASSERT_EQ(controller->TrailPathPoints().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectNear(controller->TrailPathPoints()[i], expected[i]);

    EXPECT_FALSE(Shown(controller->startExplosionRect));
    EXPECT_FALSE(Shown(controller->endExplosionRect));
    EXPECT_FALSE(Shown(controller->maxExplosionRect));
    EXPECT_FALSE(Shown(controller->trailRect));
    ExpectNear(controller->startExplosionRect->Position(), {-5, -5, 0});
    ExpectNear(controller->endExplosionRect->Position(), {5, 5, 0});
    // The trail burst waits at the start of the first path, not at the start marker.
    ExpectNear(controller->trailRect->Position(), {0, 0, 0});
}

TEST_F(EffectsTest, EntryFliesTheTrailToTheLastEndThenEntriesAllowedEndsIt)
{
    BezierPath* first = MakePath("First", {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    BezierPath* second = MakePath("Second", {9, 9, 9}, {1, -1, 0}, {2, -1, 0}, {2, 0, 0});
    auto* controller = MakeController({first, second});

    controller->RunAnimation(Anim::Entry);
    EXPECT_FALSE(Shown(controller->trailRect)); // only at the end of the frame
    Frames(1);
    EXPECT_TRUE(Shown(controller->startExplosionRect));
    EXPECT_TRUE(Shown(controller->trailRect));
    EXPECT_TRUE(controller->startExplosionRect->GetObject().GetComponent<engine::fx::ParticleSystem>()->IsPlaying());
    Advance(2.1);
    // The flight ends at the last path's end point, not at the end marker at 5, 5, 0.
    ExpectNear(controller->trailRect->Position(), {2, 0, 0});
    EXPECT_TRUE(Shown(controller->startExplosionRect));
    // The start burst outlasts the flight: it is still shown at 2.1 s and gone by 3.6 s.
    Advance(1.5);
    EXPECT_FALSE(Shown(controller->startExplosionRect));

    controller->RunAnimation(Anim::EntriesAllowed);
    // Unlike the trail of Entry, this burst appears at once, without waiting for the end of the
    // frame.
    EXPECT_TRUE(Shown(controller->endExplosionRect));
    // By now the trail has been hidden, while the end burst is still running.
    Advance(1.3);
    EXPECT_FALSE(Shown(controller->trailRect));
    EXPECT_TRUE(Shown(controller->endExplosionRect));
}

TEST_F(EffectsTest, MembersWithoutASequenceAndATrailWithoutPathsPlayNothing)
{
    auto* controller = MakeController({});
    EXPECT_TRUE(controller->TrailPathPoints().empty());
    // Entry does have a sequence, but with no path to fly it has to leave out its start burst as
    // well as the trail. The other two values have nothing to play even when paths exist.
    for (Anim anim : {Anim::Entry, Anim::None, Anim::DoublerReady})
    {
        controller->RunAnimation(anim);
        Advance(1);
        EXPECT_FALSE(Shown(controller->startExplosionRect)) << static_cast<int>(anim);
        EXPECT_FALSE(Shown(controller->trailRect)) << static_cast<int>(anim);
        EXPECT_FALSE(Shown(controller->endExplosionRect)) << static_cast<int>(anim);
    }
}

TEST_F(EffectsTest, EntriesMaxedTakesTheBurstColourThenRestoresTheTicket)
{
    BezierPath* path = MakePath("Path", {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0});
    auto* controller = MakeController({path});
    // The burst itself has no picture: its parent's colour is taken.
    controller->maxExplosionRect->GetObject().GetComponent<engine::ui::Image>()->GetObject().Destroy();
    // The old burst was destroyed as a whole object, not just its picture, so the controller needs
    // a new one. Only the new burst's parent carries a colour.
    engine::Object* holder = Node("Max Holder", &controller->GetObject());
    holder->AddComponent<engine::ui::Image>()->SetColor({0.2f, 0.4f, 0.6f, 1});
    engine::Object* burst = Node("Max Burst 2", holder);
    burst->AddComponent<engine::fx::ParticleSystem>();
    controller->maxExplosionRect = &burst->GetTransform();

    controller->RunAnimation(Anim::EntriesMaxed);
    EXPECT_TRUE(burst->ActiveSelf());
    const engine::Color taken = controller->maxExpTicketImage->GetColor();
    // Blue tells the two colours apart: 0.6 comes from the parent, while the ticket's own colour
    // has 0. No frame has run yet, so the colour is taken as soon as the animation is started.
    EXPECT_NEAR(taken.b, 0.6f, 1e-4f);
    Advance(1.3);
    const engine::Color back = controller->maxExpTicketImage->GetColor();
    EXPECT_NEAR(back.g, 0.97f, 1e-4f);
    EXPECT_NEAR(back.b, 0, 1e-4f);
    EXPECT_FALSE(burst->ActiveSelf());
}

TEST_F(EffectsTest, APulseShowsTheRingsForItsDurationAtItsRateAndCompletesOnce)
{
    engine::Object* object = Node("Pulse", nullptr);
    auto* pulse = object->AddComponent<DailyPrizePulseController>();
    engine::Object* ringsObject = Node("Rings", object);
    pulse->pulseRings = ringsObject->AddComponent<engine::fx::ParticleSystem>();
    int completed = 0;
    qor::Qor::DailyPrizePulseAnimationComplete += [&] { ++completed; };
    // The rings are hidden during start-up, so they can't be seen before the first pulse.
    Frames(1);
    EXPECT_FALSE(ringsObject->ActiveSelf());

    // The first argument is the emission rate, the second the duration in seconds.
    pulse->PlayAnimation(50, 3);
    EXPECT_TRUE(ringsObject->ActiveSelf());
    EXPECT_FLOAT_EQ(pulse->pulseRings->rateOverTime, 50);
    Advance(1);
    EXPECT_GT(pulse->pulseRings->ParticleCount(), 0);
    // The checks bracket the 3 s duration: rings still shown at 2.9 s, hidden and completed at 3.1
    // s.
    Advance(1.9);
    EXPECT_TRUE(ringsObject->ActiveSelf());
    EXPECT_EQ(completed, 0);
    Advance(0.2);
    EXPECT_FALSE(ringsObject->ActiveSelf());
    EXPECT_EQ(completed, 1);
    // Waits for another full duration, in which a pulse that repeated itself would complete a
    // second time.
    Advance(3);
    EXPECT_EQ(completed, 1);
}

} // namespace
