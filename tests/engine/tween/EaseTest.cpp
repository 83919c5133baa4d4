/*
 * Checks the easing functions against fixed values and shared rules, and then the keyframed Curve.
 * The table pins the shape of the curves at three inner points, while the loop over the enum holds
 * every ease to exact ends, clamped input and no jumps. An ease added to the enum therefore meets
 * the second test without any change here.
 */
#include "engine/tween/Ease.h"
#include "engine/tween/Curve.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::EaseEvaluate;

TEST(Ease, MatchesCheckedValuesAtQuarterPoints)
{
    struct Case
    {
        Ease ease;
        float at25, at50, at75;
    };
    // In and Out rows mirror each other as out(t) = 1 - in(1 - t): InBack gives 0.182590 at 0.75,
    // so OutBack gives 0.817410 at 0.25. Back and elastic curves leave the range 0 to 1 on
    // purpose.
    const Case cases[] = {
        {Ease::InBack, -0.064137f, -0.087698f, 0.182590f},
        {Ease::OutBack, 0.817410f, 1.087697f, 1.064137f},
        {Ease::InOutBack, -0.099682f, 0.500000f, 1.099682f},
        {Ease::OutBounce, 0.472656f, 0.765625f, 0.972656f},
        {Ease::InBounce, 0.027344f, 0.234375f, 0.527344f},
        {Ease::OutElastic, 0.911612f, 1.015625f, 1.005524f},
        {Ease::InOutElastic, 0.011969f, 0.500000f, 0.988031f},
        {Ease::InQuint, 0.000977f, 0.031250f, 0.237305f},
        // Closed forms, worked by hand.
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
        {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
        {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
        {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
        {Ease::InQuart, 0.00390625f, 0.0625f, 0.31640625f},
        {Ease::OutQuart, 0.68359375f, 0.9375f, 0.99609375f},
        {Ease::InOutQuart, 0.03125f, 0.5f, 0.96875f},
        {Ease::OutQuint, 0.762695f, 0.96875f, 0.999023f},
        {Ease::InOutQuint, 0.015625f, 0.5f, 0.984375f},
        {Ease::InSine, 0.076120f, 0.292893f, 0.617317f},
        {Ease::OutSine, 0.382683f, 0.707107f, 0.923880f},
        {Ease::InOutSine, 0.146447f, 0.5f, 0.853553f},
        {Ease::InExpo, 0.005524f, 0.03125f, 0.176777f},
        {Ease::OutExpo, 0.823223f, 0.96875f, 0.994476f},
        {Ease::InOutExpo, 0.015625f, 0.5f, 0.984375f},
        {Ease::InCirc, 0.031754f, 0.133975f, 0.338562f},
        {Ease::OutCirc, 0.661438f, 0.866025f, 0.968246f},
        {Ease::InOutCirc, 0.066987f, 0.5f, 0.933013f},
        {Ease::InElastic, -0.005524f, -0.015625f, 0.088388f},
        {Ease::InOutBounce, 0.117188f, 0.5f, 0.882813f},
        {Ease::Flash, 0.853553f, 0.5f, 0.146447f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::EnumName(c.ease));
        // The table is rounded to six decimals, up to 5e-7 off, so the tolerance leaves room for
        // that and for float rounding.
        EXPECT_NEAR(EaseEvaluate(c.ease, 0.25f), c.at25, 2e-6f);
        EXPECT_NEAR(EaseEvaluate(c.ease, 0.5f), c.at50, 2e-6f);
        EXPECT_NEAR(EaseEvaluate(c.ease, 0.75f), c.at75, 2e-6f);
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactlyAndClampsItsInput)
{
    for (Ease ease : engine::EnumValues<Ease>())
    {
        SCOPED_TRACE(engine::EnumName(ease));
        // Exact equality matters here because some formulas miss their ends: 2^(10(t - 1)) fits
        // the InExpo row but gives about 0.00098 at t = 0, so the ends need handling of their own.
        EXPECT_EQ(EaseEvaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseEvaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseEvaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseEvaluate(ease, 1.5f), 1.0f);
        // No jumps: a curve moves by little between close samples (elastic is the steepest).
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i)
        {
            const float v = EaseEvaluate(ease, static_cast<float>(i) / 1000.0f);
            // Samples are 0.001 apart, so the bound allows a slope of 50. ASSERT stops at the
            // first jump.
            ASSERT_LT(std::abs(v - previous), 0.05f) << "at " << i;
            previous = v;
        }
    }
}

TEST(Ease, FlashVariantsSwingAroundTheLine)
{
    // Flash reaches 1 a third of the way, drops back to 0 at two thirds; the variants only scale the
    // swing, so they cross the straight line at the same points.
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(EaseEvaluate(Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-6f);
    // Halfway, Flash itself is at 0.5 and its swing is zero, so scaling the swing changes nothing.
    for (Ease ease : {Ease::InFlash, Ease::OutFlash, Ease::InOutFlash})
        EXPECT_NEAR(EaseEvaluate(ease, 0.5f), 0.5f, 1e-6f) << engine::EnumName(ease);
    // Subtracting the line's 0.2 leaves the swing alone, which this early is smaller for InFlash
    // than for OutFlash.
    EXPECT_LT(EaseEvaluate(Ease::InFlash, 0.2f) - 0.2f, EaseEvaluate(Ease::OutFlash, 0.2f) - 0.2f);
}

TEST(Curve, HermiteSegmentsHoldTheirEndsAndHitEveryKey)
{
    // A key lists its time, its value and two tangents.
    const engine::Curve wave{{0, 0, 0, 0}, {0.25f, 2, 0, 0}, {0.5f, 0, 0, 0}, {0.75f, 2, 0, 0}, {1, 0, 0, 0}};
    EXPECT_EQ(wave.Evaluate(0.25f), 2.0f);
    EXPECT_EQ(wave.Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(wave.Evaluate(0.125f), 1.0f); // flat tangents: the middle of a segment is halfway
    // Outside the keys the curve holds the value of the nearest end key.
    EXPECT_EQ(wave.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(wave.Evaluate(2.0f), 0.0f);

    // Runs from value 0 at time 0 to value 1 at time 2, so time 0.5 gives 0.25.
    const engine::Curve line = engine::Curve::Linear(0, 0, 2, 1);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 0.75f);

    engine::Curve built;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(built.Evaluate(0.3f), 0.0f);
    built.AddKey(1, 5);
    // AddKey returns the index at which the key landed. The key added earlier moves to index 1, so
    // an index kept from before goes stale.
    EXPECT_EQ(built.AddKey(0, 1), 0); // keys stay sorted
    EXPECT_EQ(built[1].value, 5.0f);
    // Keys added without tangents get flat ones.
    EXPECT_EQ(built, engine::Curve({{0, 1, 0, 0}, {1, 5, 0, 0}}));
}
