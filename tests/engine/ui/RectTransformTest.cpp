/*
 * Checks how a rectangle's anchors, pivot, size delta and anchored position turn into a local rect
 * and world corners, and that these stay right when a parent is resized, swapped or only just
 * created. The expected numbers are worked out by hand from one panel of known place, which the
 * fixture puts in the middle of the screen. Later tests turn screen points back into local ones,
 * scale the canvas, and use version counters to tell real changes from repeated values.
 */
#include "UiTestSupport.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

#include <gtest/gtest.h>

using namespace uitest;
using engine::Rect;
using engine::Vector3;
using engine::ui::RectTransformUtility;

namespace
{

// Compares field by field, so a failure names the side that is off, and allows only float
// rounding.
void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Ignores z: the third number in an expected value is not checked. The tolerance is wider than in
// ExpectRect because world positions gather rounding from each parent.
void ExpectNear(Vector3 a, Vector3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

class RectTransformTest : public UiFixture
{
protected:
    // A 400 x 200 panel centred on the canvas (canvas pixels = screen pixels at scale 1).
    void SetUp() override
    {
        // The base set-up has to run first, since it creates the canvas object that the panel
        // hangs from.
        UiFixture::SetUp();
        panel = &MakeRect("Panel", canvasObject, {0, 0}, {400, 200});
    }
    RectTransform* panel = nullptr;
};

} // namespace

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInScreenPixels)
{
    auto& root = canvasObject->TransformAs<RectTransform>();
    // The local rect is measured from the pivot, which is central here, so it starts at minus half
    // the screen size. Corner 0 is the lower left and corner 2 the upper right.
    ExpectRect(root.GetRect(), {-540, -960, 1080, 1920});
    const auto corners = root.GetWorldCorners();
    ExpectNear(corners[0], {0, 0, 0});
    ExpectNear(corners[2], {1080, 1920, 0});
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaGiveRectAndCorners)
{
    struct Case
    {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect rect;          // local
        Vector2 worldMin;   // lower-left corner on screen (panel spans 340..740 x 860..1060)
    };
    // Size is the anchor span times the parent's size, plus sizeDelta; the rect then starts at
    // minus pivot times size. For "half stretch" the width is 0.5 * 400 - 10 = 190 and the height
    // 200, and the left edge is 340 + 200 + 10 = 550. For "top-right anchor" the pivot sits 5
    // inside the corner (740, 1060), at (735, 1055), and taking off 60 x 40 gives (675, 1015).
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {490, 935}},
        {"lower-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {550, 980}},
        {"top-right anchor", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {60, 40}, {-60, -40, 60, 40}, {675, 1015}},
        {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {350, 880}},
        {"stretch width", {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 0}, {0, 30}, {-200, -30, 400, 30}, {340, 930}},
        {"half stretch", {0.5f, 0}, {1, 1}, {0, 0}, {10, 0}, {-10, 0}, {0, 0, 190, 200}, {550, 860}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto& rt = MakeRect(c.what, &panel->GetObject(), {0, 0}, {0, 0});
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        // Set after anchors, pivot and size, so the table's position holds whatever those setters
        // did to it.
        rt.SetAnchoredPosition(c.position);
        ExpectRect(rt.GetRect(), c.rect);
        const auto corners = rt.GetWorldCorners();
        ExpectNear(corners[0], {c.worldMin.x, c.worldMin.y, 0});
        ExpectNear(corners[2], {c.worldMin.x + c.rect.width, c.worldMin.y + c.rect.height, 0});
    }
}

TEST_F(RectTransformTest, NestedStretchFollowsEveryParentResize)
{
    auto& outer = MakeRect("Outer", &panel->GetObject(), {0, 0}, {-40, -40});
    // With stretched anchors the size delta of -40 is a margin, 20 on each side: 360 x 160 inside
    // the 400 x 200 panel.
    outer.SetAnchors({0, 0}, {1, 1});
    auto& inner = MakeRect("Inner", &outer.GetObject(), {0, 0}, {0, 0});
    inner.SetAnchors({0.25f, 0}, {0.75f, 1});
    // The offsets are distances of the lower-left and upper-right corners from their anchors, so
    // they replace the size given to MakeRect: -5 - 5 makes the size delta -10.
    inner.SetOffsetMin({5, 5});
    inner.SetOffsetMax({-5, -5});
    EXPECT_FLOAT_EQ(outer.Width(), 360);
    EXPECT_FLOAT_EQ(inner.Width(), 170);   // half of 360, less 10
    EXPECT_FLOAT_EQ(inner.Height(), 150);  // 160 less 10

    // The panel grows about its central pivot to x 140..940. Outer follows to 760 wide, and Inner
    // to half of that less 10. Its offsets, checked last, are unchanged because they count from
    // the anchors.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 800);
    EXPECT_FLOAT_EQ(outer.Width(), 760);
    EXPECT_FLOAT_EQ(inner.Width(), 370);
    // The inner rectangle starts a quarter into the outer one, plus its offset.
    const auto corners = inner.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 140 + 20 + 190 + 5, 1e-3f);
    EXPECT_NEAR(corners[0].y, 860 + 20 + 5, 1e-3f);
    EXPECT_EQ(inner.OffsetMin(), Vector2(5, 5));
    EXPECT_EQ(inner.OffsetMax(), Vector2(-5, -5));
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStep)
{
    auto& box = MakeRect("Box", &panel->GetObject(), {0, 0}, {50, 50}, {0, 1});
    // The anchored position stays (0, 0), so the new pivot, Box's upper-left corner, lands on the
    // anchor.
    box.SetPivot({0, 1});
    // Anchored at the panel's upper-left corner: local (-200, 100) relative to the panel's pivot.
    ExpectNear(box.LocalPosition(), {-200, 100, 0});
    // Moving the base transform (as a tween does) moves the anchored position with it.
    box.SetLocalPosition({-150, 80, 3});
    EXPECT_EQ(box.AnchoredPosition(), Vector2(50, -20));
    EXPECT_FLOAT_EQ(box.AnchoredPosition3D().z, 3);
    box.SetPosition({600, 1000, 0});
    // World (600, 1000) is local (60, 40) to the panel's centre: 260 right of and 60 below the anchor.
    EXPECT_EQ(box.AnchoredPosition(), Vector2(260, -60));
    ExpectNear(box.Position(), {600, 1000, 0});
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPositionOrLocalValuesAsAsked)
{
    auto& other = MakeRect("Other", canvasObject, {200, 300}, {100, 100}, {0, 0});
    auto& a = MakeRect("A", &panel->GetObject(), {10, 10}, {20, 20});
    auto& b = MakeRect("B", &panel->GetObject(), {10, 10}, {20, 20});
    const Vector3 worldBefore = a.Position();

    // To stay at (550, 970) on screen under a parent centred at (200, 300), the anchored position
    // has to become (350, 670). Without the flag, as for b, it stays (10, 10) and the world
    // position changes instead.
    a.GetObject().SetParent(&other.GetObject(), true);
    ExpectNear(a.Position(), worldBefore);
    EXPECT_EQ(a.SizeDelta(), Vector2(20, 20));

    b.GetObject().SetParent(&other.GetObject(), false);
    EXPECT_EQ(b.AnchoredPosition(), Vector2(10, 10));
    ExpectNear(b.Position(), {200 + 10, 300 + 10, 0}); // centred in Other, whose centre is at (200, 300)
}

TEST_F(RectTransformTest, InsetFromParentEdgePinsToThatEdge)
{
    auto& bar = MakeRect("Bar", &panel->GetObject(), {0, 0}, {10, 10});
    // Each call fixes one axis and must leave the other alone. Top gives y 1015..1045, Left gives
    // x 345..445, and the initial 10 x 10 size is replaced.
    bar.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 30);
    bar.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 100);
    const auto corners = bar.GetWorldCorners();
    ExpectNear(corners[1], {340 + 5, 1060 - 15, 0}); // upper-left
    ExpectNear(corners[3], {340 + 105, 1060 - 45, 0}); // lower-right
}

TEST_F(RectTransformTest, ScreenPointToLocalPointHandlesScaleAndRotation)
{
    Vector2 local;
    // ASSERT rather than EXPECT: after a failed conversion the checks on local would read a point
    // that was not worked out.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {540, 960}, local));
    EXPECT_NEAR(local.x, 0, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {740, 1060}, local));
    EXPECT_NEAR(local.x, 200, 1e-3f);
    EXPECT_NEAR(local.y, 100, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {341, 861}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {339, 900}));

    // The point is still 200 x 100 pixels from the centre, but a local unit now covers two pixels,
    // so the answer halves.
    panel->SetLocalScale({2, 2, 1});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {740, 1060}, local));
    EXPECT_NEAR(local.x, 100, 1e-3f);
    EXPECT_NEAR(local.y, 50, 1e-3f);

    panel->SetLocalScale({1, 1, 1});
    // Turned a quarter, the panel covers x 440..640, y 760..1160. That puts (540, 1150) inside and
    // (700, 960) outside, the reverse of the unturned panel.
    panel->SetLocalEulerAngles({0, 0, 90});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {540, 1060}, local));
    EXPECT_NEAR(local.x, 100, 1e-3f); // screen up is local +x after a quarter turn anticlockwise
    EXPECT_NEAR(local.y, 0, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {540, 1150}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {700, 960}));

    panel->SetLocalEulerAngles({0, 90, 0}); // edge-on: no point on its plane
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {540, 960}, local));
}

TEST_F(RectTransformTest, CanvasScalerBlendsWidthAndHeightRatios)
{
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    // Half the reference width at the full reference height, so the two ratios differ: 0.5 and 1.
    engine::ui::Screen::SetSize(540, 1920);
    scaler->SetMatchWidthOrHeight(0);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    scaler->SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    // The blend is geometric: the square root of 0.5 * 1 is 0.7071, where a plain average would
    // give 0.75.
    scaler->SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(canvas->ScaleFactor(), 0.70710677f, 1e-5f);

    // The canvas rectangle is the screen in canvas units; children keep canvas units.
    scaler->SetMatchWidthOrHeight(0);
    auto& root = canvasObject->TransformAs<RectTransform>();
    // Canvas units are pixels divided by the scale: 540 / 0.5 = 1080 and 1920 / 0.5 = 3840.
    // PixelRect below stays in pixels.
    EXPECT_FLOAT_EQ(root.Width(), 1080);
    EXPECT_FLOAT_EQ(root.Height(), 3840);
    const auto corners = panel->GetWorldCorners(); // 400 x 200 units at scale 0.5, centred
    ExpectNear(corners[0], {270 - 100, 960 - 50, 0});
    EXPECT_EQ(canvas->PixelRect(), (Rect{0, 0, 540, 1920}));
}

TEST_F(RectTransformTest, ObjectsCreatedUnderAnOffCentreParentAreSyncedBeforeUse)
{
    panel->SetPivot({0, 0});
    // Created and left alone: a centred child of a pivot-corner parent sits at the parent's centre.
    Object* child = Object::Create<RectTransform>("Child", &panel->GetObject());
    // No setter is called on the child, so this call is what brings its local position into step
    // before it is read. Half of 400 x 200 from the panel's corner is (200, 100).
    RectTransform::SyncCreated();
    ExpectNear(child->GetTransform().LocalPosition(), {200, 100, 0});
    ExpectNear(child->GetTransform().Position(), {740, 1060, 0}); // the panel's lower-left is the screen centre
}

TEST_F(RectTransformTest, SettingBothOffsetsAtOnceEqualsSettingThemInTurn)
{
    struct Case
    {
        Vector2 anchorMin, anchorMax, pivot, size, position, offsetMin, offsetMax;
    };
    // The first case collapses a 100 x 100 rectangle to nothing. The others use uneven pivots and
    // fractions: in the second, the size delta becomes (-10, -9.25) and the anchored position (4 -
    // 3, 9 - 6.475) = (1, 2.525).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {0, 0}, {0, 0}},
        {{0, 0}, {1, 1}, {0.3f, 0.7f}, {12.5f, -3}, {0.1f, 7.3f}, {4, 9}, {-6, -0.25f}},
        {{0.2f, 0}, {0.9f, 1}, {0, 1}, {33.3f, 0.7f}, {-19.1f, 2.2f}, {0.3f, -1}, {0.1f, 40}},
    };
    for (const Case& c : cases)
    {
        auto& inTurn = MakeRect("In turn", &panel->GetObject(), c.position, c.size);
        auto& atOnce = MakeRect("At once", &panel->GetObject(), c.position, c.size);
        for (RectTransform* rt : {&inTurn, &atOnce})
        {
            rt->SetAnchors(c.anchorMin, c.anchorMax);
            rt->SetPivot(c.pivot);
        }
        inTurn.SetOffsetMin(c.offsetMin);
        inTurn.SetOffsetMax(c.offsetMax);
        atOnce.SetOffsets(c.offsetMin, c.offsetMax);
        // Compared with EXPECT_EQ rather than a tolerance, so SetOffsets is held to the same
        // result and not just a close one.
        EXPECT_EQ(atOnce.SizeDelta(), inTurn.SizeDelta());
        EXPECT_EQ(atOnce.AnchoredPosition(), inTurn.AnchoredPosition());
        EXPECT_EQ(atOnce.LocalPosition(), inTurn.LocalPosition());
        EXPECT_EQ(atOnce.GetRect(), inTurn.GetRect());
    }
}

TEST_F(RectTransformTest, SettingTheValuesARectangleHoldsChangesNothing)
{
    panel->SetPivot({0.25f, 0.75f});
    // Taken after the pivot change above, which is a real change and must not count against the
    // repeated values.
    const auto version = panel->Version();
    const auto geometry = panel->GeometryVersion();
    panel->SetSizeDelta({400, 200});
    panel->SetAnchoredPosition({0, 0});
    panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel->SetPivot({0.25f, 0.75f});
    // A round trip: the offsets are derived from position, size and pivot, here (-100, -150) and
    // (300, 50), and must lead back to the same values.
    panel->SetOffsets(panel->OffsetMin(), panel->OffsetMax());
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 400);
    EXPECT_EQ(panel->Version(), version);
    EXPECT_EQ(panel->GeometryVersion(), geometry);

    // One unit is enough to raise the version, which shows that the counter was able to move.
    panel->SetSizeDelta({401, 200});
    EXPECT_GT(panel->Version(), version);
    EXPECT_FLOAT_EQ(panel->Width(), 401);
}

TEST_F(RectTransformTest, PlacingTheChildOfFreshParentsPlacesTheParentsFirst)
{
    panel->SetPivot({0, 0});
    // Two levels created and left alone, then a grandchild placed: the whole chain is brought into
    // step before the grandchild's position is worked out, without waiting for the frame.
    Object* middle = Object::Create<RectTransform>("Middle", &panel->GetObject());
    Object* inner = Object::Create<RectTransform>("Inner", middle);
    // Unlike the test with SyncCreated, nothing is synced by hand here; placing the leaf has to do
    // it for both levels above.
    auto& leaf = MakeRect("Leaf", inner, {10, 20}, {4, 4});
    ExpectNear(middle->GetTransform().LocalPosition(), {200, 100, 0});
    ExpectNear(inner->GetTransform().LocalPosition(), {0, 0, 0});
    ExpectNear(leaf.Position(), {540 + 200 + 10, 960 + 100 + 20, 0}); // the panel's lower-left is the screen centre

    // A resize above re-places everything below it.
    panel->SetSizeDelta({600, 300});
    ExpectNear(leaf.Position(), {540 + 300 + 10, 960 + 150 + 20, 0});
}
