/*
 * Checks two ways of fitting UI to the screen's shape: shrinking a frame by a design ratio on wide
 * screens, and moving a panel's bottom edge according to the canvas ratio. Tests set the screen
 * size, build a rectangle with the component on it, run a frame so that the component applies
 * itself, and read the transform back. The size therefore has to be set before the widget is made.
 * Tween tests then advance the runtime clock and compare the end scale.
 */
#include "tests/framework/ui/UiWidgetFixture.h"

#include "framework/ui/ScalableObject.h"
#include "framework/ui/WidescreenScaling.h"

#include "engine/tween/Curve.h"
#include "engine/ui/Screen.h"

#include <cmath>
#include <limits>

namespace
{

using engine::Vector2;
using engine::Vector3;
using engine::ui::Screen;
using qor::Utils::ScalableObject;

void ExpectScale(const engine::Transform& t, float s)
{
    EXPECT_NEAR(t.LocalScale().x, s, 1e-4f);
    EXPECT_NEAR(t.LocalScale().y, s, 1e-4f);
}

class ScalingTest : public UiWidgetFixture
{
protected:
    // A frame with the given design scale and anchored position, started on the current screen.
    ScalableObject* MakeScalable(float designScale = 1.0f, Vector2 position = {100, 50},
                                 void (*configure)(ScalableObject&) = nullptr)
    {
        auto& rect = MakeRect("Frame");
        rect.SetLocalScale({designScale, designScale, 1});
        rect.SetAnchoredPosition(position);
        auto* scalable = rect.GetObject().AddComponent<ScalableObject>();
        // The flags must be set before the frame below, because the component reads them when it
        // starts and scales the frame once at that point.
        if (configure)
            configure(*scalable);
        Frames(1);
        return scalable;
    }
};

TEST_F(ScalingTest, WideScreenShrinksTheFrameByTheDesignRatioAndNarrowScreensKeepIt)
{
    Screen::SetSize(1080, 1920); // 9:16, aspect 0.5625
    auto* wide = MakeScalable(2.0f);
    // The design scale is multiplied, not replaced: 0.462 / 0.5625 is about 0.8213, so a frame
    // designed at 2 ends near 1.643.
    ExpectScale(wide->GetTransform(), 2.0f * 0.462f / 0.5625f); // ~0.8213 of the design scale
    EXPECT_NEAR(wide->GetScalar(), 0.8213f, 1e-4f);
    // The anchored position moves only with adjustX / adjustY.
    EXPECT_EQ(wide->GetTransform().LocalPosition().x, 100.0f);

    Screen::SetSize(1080, 2340); // 9:19.5, aspect ~0.4615
    auto* narrow = MakeScalable(2.0f);
    ExpectScale(narrow->GetTransform(), 2.0f);
    // 1080 / 2340 is about 0.4615, which is below the 0.56 limit for narrow screens, so the scalar
    // is exactly 1 and the design scale of 2 survives.
    EXPECT_EQ(narrow->GetScalar(), 1.0f);
    EXPECT_FLOAT_EQ(narrow->GetDesignAspectRatio(), 0.462f);
}

TEST_F(ScalingTest, OverrideAndAxisAdjustments)
{
    Screen::SetSize(1536, 2048); // aspect 0.75
    auto* scalable = MakeScalable(1.0f, {100, 50}, [](ScalableObject& s) {
        s.overRideScale = true;
        s.specificScale = 0.5f;
        s.adjustY = true;
    });
    // The cast is to a reference, so it throws std::bad_cast if the frame has no UI rectangle,
    // rather than yielding null.
    auto& rect = dynamic_cast<engine::ui::RectTransform&>(scalable->GetTransform());
    ExpectScale(rect, 0.5f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 100.0f);
    // The adjusted axis uses the scale actually applied, here the override: 50 * 0.5 = 25. The x
    // position stays at 100 because adjustX is off.
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 25.0f);
    // GetScalar never consults the override.
    EXPECT_NEAR(scalable->GetScalar(), 0.462f / 0.75f, 1e-5f);

    auto* both = MakeScalable(1.0f, {100, 50}, [](ScalableObject& s) { s.adjustX = s.adjustY = true; });
    auto& bothRect = dynamic_cast<engine::ui::RectTransform&>(both->GetTransform());
    // Without an override the factor is 0.462 / 0.75 = 0.616, so (100, 50) moves to (61.6, 30.8).
    EXPECT_NEAR(bothRect.AnchoredPosition().x, 100.0f * 0.616f, 1e-3f);
    EXPECT_NEAR(bothRect.AnchoredPosition().y, 50.0f * 0.616f, 1e-3f);
}

TEST_F(ScalingTest, ScaleObjectTweensToTheScreenScaleTimesScalarOrBackToOne)
{
    Screen::SetSize(1536, 2048);
    auto* scalable = MakeScalable(1.0f);
    const float s = 0.462f / 0.75f;
    ExpectScale(scalable->GetTransform(), s);

    // The target is current scale * scalar * the given factor: 0.616 * 0.616 * 2 is about 0.759.
    // The frame was already shrunk at start, which is why the scalar appears twice.
    engine::Tween tween = scalable->ScaleObject(0.5f, 2.0f);
    ASSERT_TRUE(tween.IsActive());
    engine::Runtime::Current().RunFor(0.25);
    EXPECT_LT(scalable->GetTransform().LocalScale().x, s * s * 2.0f - 1e-3f); // still on its way
    // Together with the 0.25 s above this makes 0.6 s, past the 0.5 s tween.
    engine::Runtime::Current().RunFor(0.35);
    ExpectScale(scalable->GetTransform(), s * s * 2.0f);

    // A zero scale counts as 1, so a collapsed frame can grow back.
    scalable->GetTransform().SetLocalScale(Vector3::Zero());
    // Counting the zero as 1 gives 1 * 0.616 * 1. Multiplying by the real zero would keep the
    // frame collapsed for good.
    scalable->ScaleObject(0.1f, 1.0f, engine::Curve::Linear(0, 0, 1, 1));
    engine::Runtime::Current().RunFor(0.2);
    ExpectScale(scalable->GetTransform(), s);

    // On a narrow screen the frame returns to 1.
    Screen::SetSize(1080, 2340);
    // The screen is read again at each call, so the new narrow size takes effect here, and the
    // factor of 3 is ignored.
    scalable->ScaleObject(0.1f, 3.0f);
    engine::Runtime::Current().RunFor(0.2);
    ExpectScale(scalable->GetTransform(), 1.0f);
}

TEST_F(ScalingTest, WithoutAUiRectangleNothingIsScaled)
{
    Screen::SetSize(1536, 2048);
    auto* plain = engine::Object::Create("Plain")->AddComponent<ScalableObject>();
    Frames(1);
    // The object has a plain transform, so the call hands back an inactive tween instead of
    // failing.
    EXPECT_FALSE(plain->ScaleObject(0.1f, 2.0f).IsActive());
    ExpectScale(plain->GetTransform(), 1.0f);
}

TEST_F(ScalingTest, NarrowMeansBelow056OrNoUsableRatio)
{
    // The limit itself counts as wide. Zero, infinity and NaN are treated as narrow, which keeps a
    // useless ratio out of the scale.
    EXPECT_TRUE(ScalableObject::IsNarrow(0.5599f));
    EXPECT_FALSE(ScalableObject::IsNarrow(0.56f));
    EXPECT_TRUE(ScalableObject::IsNarrow(0.0f));
    EXPECT_TRUE(ScalableObject::IsNarrow(std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(ScalableObject::IsNarrow(std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(ScalingTest, WidescreenBottomFollowsTheCanvasRatio)
{
    struct Case
    {
        int width, height;
        float bottom;
    };
    // The bottom falls in a straight line between the clamps: from ratio 0.781 to 1.0 it goes from
    // -1450 to -2500, about 4795 units per 1.0 of ratio.
    const Case cases[] = {
        {1080, 1920, -402.42f}, // 0.5625: just above the reference
        {1080, 2340, -400.0f},  // narrower than the reference: clamped
        {1562, 2000, -1450.0f}, // 0.781
        {2000, 2000, -2500.0f}, // square
        {2400, 1080, -2500.0f}, // landscape: clamped
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        auto& panel = MakeRect("Panel");
        panel.SetAnchors({0, 0}, {1, 1});
        panel.SetOffsetMin({12, -10});
        panel.GetObject().AddComponent<WidescreenScaling>();
        Frames(1);
        EXPECT_NEAR(panel.OffsetMin().y, c.bottom, 0.5f);
        // Only the vertical offset may change; the x value of 12 shows that the left edge is kept.
        EXPECT_FLOAT_EQ(panel.OffsetMin().x, 12.0f);
    }
    EXPECT_FLOAT_EQ(WidescreenScaling::BottomForRatio(WidescreenScaling::REFERENCE_RATIO), -400.0f);
    EXPECT_NEAR(WidescreenScaling::BottomForRatio(0.781f), -1450.0f, 1.0f);
    EXPECT_FLOAT_EQ(WidescreenScaling::BottomForRatio(1.0f), -2500.0f);
}

TEST_F(ScalingTest, WidescreenWithoutCanvasOrWithAnEmptyCanvasStays)
{
    // No parent is given, so this panel has no canvas above it from which to take a ratio.
    auto* loose = engine::Object::Create<engine::ui::RectTransform>("Loose");
    loose->TransformAs<engine::ui::RectTransform>().SetOffsetMin({0, -10});
    loose->AddComponent<WidescreenScaling>();

    // A nested canvas of zero height has no ratio: the panel keeps its scene offsets (no NaN).
    auto& inner = MakeRect("Inner");
    inner.SetSizeDelta({0, 0});
    inner.GetObject().AddComponent<engine::ui::Canvas>();
    auto& panel = MakeRect("Panel", &inner.GetObject());
    panel.SetOffsetMin({0, -10});
    panel.GetObject().AddComponent<WidescreenScaling>();
    Frames(1);
    EXPECT_FLOAT_EQ(loose->TransformAs<engine::ui::RectTransform>().OffsetMin().y, -10.0f);
    EXPECT_FALSE(std::isnan(panel.OffsetMin().y));
    EXPECT_FLOAT_EQ(panel.OffsetMin().y, -10.0f);
}

} // namespace
