#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/text/CurvedTextOnACircle.h"
#include "engine/text/Label.h"
#include "engine/text/WarpText.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::text;

namespace
{

// Whether the drawn quads of a single-line label leave a straight baseline (every bottom-left
// corner at the same height).
bool IsFlat(Label& label)
{
    const auto& info = label.GetTextInfo();
    float lo = 1e9f, hi = -1e9f;
    for (const auto& c : info.characterInfo)
        if (c.isVisible && c.vertexIndex >= 0)
        {
            const float y = info.mesh.vertices[static_cast<size_t>(c.vertexIndex)].y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    return hi - lo < 1e-3f;
}

// Labels of 600 x 120 under a root rectangle, on a fresh runtime.
class BentTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Runtime::Reset();
        root = Object::Create<ui::RectTransform>("Root");
    }
    void TearDown() override { Runtime::Reset(); }

    ui::RectTransform& MakeRect(const std::string& name, Object* parent = nullptr)
    {
        return Object::Create<ui::RectTransform>(name, parent ? parent : root)->TransformAs<ui::RectTransform>();
    }
    Label& MakeLabel(const std::string& name, const std::string& text = "", Object* parent = nullptr)
    {
        ui::RectTransform& rect = MakeRect(name, parent);
        rect.SetSizeDelta({600, 120});
        auto* label = rect.GetObject().AddComponent<Label>();
        label->SetText(text);
        return *label;
    }
    static void Steps(int n, float dt) { Runtime::Current().RunFrames(n, dt); }
    static void Frames(int n) { Runtime::Current().RunFrames(n); }

    Object* root = nullptr;
};

TEST_F(BentTextTest, WarpFollowsTheCurveTimesTenTimesItsScale)
{
    auto& label = MakeLabel("Warp", "MMMMMMMMMM");
    auto* warp = label.GetObject().AddComponent<WarpText>();
    warp->vertexCurve = Curve::Linear(0, 0, 1, 1); // a straight ramp
    warp->curveScale = 3;
    Frames(1);

    const auto& info = label.GetTextInfo();
    const float minX = info.bounds.x;
    const float span = info.bounds.width;
    for (const auto& c : info.characterInfo)
    {
        if (!c.isVisible)
            continue;
        const Vector3* q = &info.mesh.vertices[static_cast<size_t>(c.vertexIndex)];
        // The bottom-left to bottom-right edge now climbs at the ramp's slope (30 over the width).
        const Vector3 edge = q[3] - q[0];
        EXPECT_NEAR(edge.y / edge.x, 30.0f / span, 1e-3f);
        // The quad's baseline middle was lifted by curve(x0) × 30.
        const float midX = (q[0].x + q[3].x) * 0.5f;
        const float x0 = (midX - minX) / span;
        const float baseMidY = (q[0].y + q[3].y) * 0.5f - (c.descender - c.baseLine);
        EXPECT_NEAR(baseMidY - c.baseLine, x0 * 30, 0.1f);
    }
}

TEST_F(BentTextTest, WarpPassWaitsAtAnEmptyLabelUntilItChanges)
{
    auto& holder = MakeRect("Warp");
    auto& empty = MakeLabel("Empty", "", &holder.GetObject());
    auto& after = MakeLabel("After", "NEXT LABEL", &holder.GetObject());
    auto* warp = holder.GetObject().AddComponent<WarpText>();
    Frames(30);
    EXPECT_TRUE(IsFlat(after));

    // The curve's other keys and the unused multipliers do not wake it...
    warp->angleMultiplier = 5;
    Frames(5);
    EXPECT_TRUE(IsFlat(after));
    // ...the scale does, but the label is still empty, so the pass keeps waiting.
    warp->curveScale = 2;
    Frames(5);
    EXPECT_TRUE(IsFlat(after));

    empty.SetText("NOW");
    Frames(1);
    EXPECT_FALSE(IsFlat(empty));
    EXPECT_TRUE(IsFlat(after));
    Steps(3, 0.01f);
    EXPECT_FALSE(IsFlat(after));
}

TEST_F(BentTextTest, WarpCopiesCurvesAndSurvivesItsLabelsGoing)
{
    Curve curve{{0, 1, 0, 0}, {1, 2, 0, 0}};
    Curve copy = WarpText::CopyAnimationCurve(curve);
    EXPECT_EQ(copy, curve);

    auto& holder = MakeRect("Warp");
    auto& a = MakeLabel("A", "", &holder.GetObject());
    MakeLabel("B", "B", &holder.GetObject());
    holder.GetObject().AddComponent<WarpText>();
    Frames(2);
    a.GetObject().Destroy();
    Frames(5);
    holder.GetObject().Destroy();
    Frames(5);
}

// Where the bent quad's baseline middle landed, and its upward direction.
struct Placed
{
    Vector3 baseMid;
    Vector3 up;
};

Placed PlacedCharacter(const TextInfo& info, const CharacterInfo& c)
{
    const Vector3* q = &info.mesh.vertices[static_cast<size_t>(c.vertexIndex)];
    const Vector3 bottom = (q[0] + q[3]) * 0.5f;
    const Vector3 top = (q[1] + q[2]) * 0.5f;
    const float f = (c.baseLine - c.descender) / (c.ascender - c.descender);
    return {bottom + (top - bottom) * f, (top - bottom).Normalized()};
}

TEST_F(BentTextTest, CircleBendPutsEveryCharacterOnTheArcFacingOutwards)
{
    auto& label = MakeLabel("Circle", "WELCOME");
    auto* circle = label.GetObject().AddComponent<CurvedTextOnACircle>();
    circle->m_radius = 300;
    circle->m_arcDegrees = 60;
    Frames(1);

    const auto& info = label.GetTextInfo();
    std::vector<float> angles;
    for (const auto& c : info.characterInfo)
    {
        if (!c.isVisible)
            continue;
        const Placed p = PlacedCharacter(info, c);
        EXPECT_NEAR(p.baseMid.Magnitude(), 300, 0.05f);
        // Radially outwards: the letters stand on the arc.
        EXPECT_NEAR(Vector3::Dot(p.up, p.baseMid.Normalized()), 1, 1e-4f);
        angles.push_back(std::atan2(p.baseMid.y, p.baseMid.x) * Mathf::Rad2Deg);
    }
    ASSERT_EQ(angles.size(), 7u);
    // Offset -90 puts the middle on top (y is flipped); the arc runs clockwise from the left and
    // spans under 60 degrees (the outer middles sit inside the bounds).
    EXPECT_NEAR(angles[3], 90, 6);
    for (size_t i = 1; i < angles.size(); ++i)
        EXPECT_LT(angles[i], angles[i - 1]);
    EXPECT_LT(angles.front() - angles.back(), 60);
    EXPECT_GT(angles.front() - angles.back(), 40);
}

TEST_F(BentTextTest, CircleBendHappensAgainOnChangesAndWhenReEnabled)
{
    auto& label = MakeLabel("Circle", "ABC");
    auto* circle = label.GetObject().AddComponent<CurvedTextOnACircle>();
    EXPECT_TRUE(circle->ParametersHaveChanged()); // the old copies start at the largest float
    EXPECT_FALSE(circle->ParametersHaveChanged());
    circle->m_radius = 50;
    Frames(2); // the enable bends first; the new radius is seen (and bent for) a frame later
    const std::vector<Vector3> bent = label.GetTextInfo().mesh.vertices;

    // Scribble over the mesh: a bend with nothing changed does not happen.
    auto& mesh = label.GetTextInfo().mesh.vertices;
    mesh[0] = {999, 999, 0};
    Frames(1);
    EXPECT_EQ(label.GetTextInfo().mesh.vertices[0], Vector3(999, 999, 0));

    // Switching the object off and on forces one.
    label.GetObject().SetActive(false);
    label.GetObject().SetActive(true);
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(label.GetTextInfo().mesh.vertices[0], bent[0]), 0, 1e-3f);

    // A parameter change does too.
    circle->m_radius = 80;
    Frames(1);
    EXPECT_NEAR(PlacedCharacter(label.GetTextInfo(), label.GetTextInfo().characterInfo[1]).baseMid.Magnitude(), 80,
                0.05f);

    // And a text set after the bend ran in its frame (the label builds its mesh at the frame's end).
    label.SetText("ABCD");
    Frames(1);
    for (const auto& c : label.GetTextInfo().characterInfo)
        EXPECT_NEAR(PlacedCharacter(label.GetTextInfo(), c).baseMid.Magnitude(), 80, 0.05f);
}

TEST_F(BentTextTest, CircleMatrixFollowsTheArcFormula)
{
    auto& label = MakeLabel("Circle", "");
    auto* circle = label.GetObject().AddComponent<CurvedTextOnACircle>();
    circle->m_radius = 100;
    circle->m_arcDegrees = 90;
    circle->m_angularOffset = -90;
    circle->m_maxDegreesPerLetter = 10;

    TextInfo info;
    info.characterCount = 4;
    info.lineCount = 2; // two characters a line: arc = min(90, 10 × 2) = 20
    info.lineInfo.resize(2);
    info.lineInfo[0].ascender = 30;
    info.characterInfo.resize(4);
    info.characterInfo[3].lineNumber = 1;

    // Right end of the first line: a = -90 + 0.5 × 20 = -80 degrees.
    const float a = -80 * Mathf::Deg2Rad;
    const Vector3 p = circle->ComputeTransformationMatrix({}, 1, info, 0).MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(p.x, std::cos(a) * 100, 1e-3f);
    EXPECT_NEAR(p.y, -std::sin(a) * 100, 1e-3f);
    // The second line sits one line top (30) further in.
    const Vector3 q = circle->ComputeTransformationMatrix({}, 1, info, 3).MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(q.Magnitude(), 70, 1e-3f);

    // No lines, no characters, an index out of range: no division by zero, no overrun.
    TextInfo none;
    const Vector3 r = circle->ComputeTransformationMatrix({}, 0.25f, none, 7).MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(r.Magnitude(), 100, 1e-3f);
    EXPECT_NEAR(r.x, 0, 1e-3f); // arc 0: every character at the offset
}

TEST_F(BentTextTest, CurvedTextWithoutLabelOrCharactersDoesNothing)
{
    auto& bare = MakeRect("Bare");
    bare.GetObject().AddComponent<CurvedTextOnACircle>();
    auto& empty = MakeLabel("Empty", "");
    auto* circle = empty.GetObject().AddComponent<CurvedTextOnACircle>();
    Frames(3);
    EXPECT_FALSE(circle->Bend());
}

} // namespace
