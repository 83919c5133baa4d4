/*
 * Checks widgets that keep several labels in step: layered texts copy one string to two labels, a
 * group sends one string to the active labels under it, and a warp bends their drawn meshes. Tests
 * attach the widget to a parent object, wire or collect its labels, and then read texts, offsets
 * or mesh vertices. Layers have to be assigned before the first frame, since the start-up copy
 * from background to foreground happens there.
 */
#include "WidgetFixture.h"

#include "game/widgets/FrameworkLayeredText.h"
#include "game/widgets/LayeredText.h"
#include "game/widgets/TextGroup.h"
#include "game/widgets/WarpText.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace
{

using engine::Vector2;
using engine::Vector3;
using engine::text::Label;

// Whether the drawn quads of a single-line label leave a straight baseline (every bottom-left
// corner at the same height).
bool IsFlat(Label& label)
{
    const auto& info = label.GetTextInfo();
    // The start values are reversed, so a label with no visible character gives -2e9 and counts as
    // flat. Invisible characters are skipped in the loop because they have no quad to read.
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

class TextWidgetsTest : public WidgetFixture
{
};

TEST_F(TextWidgetsTest, LayeredTextKeepsBothLayersOnOneString)
{
    auto& holder = MakeRect("Layered");
    auto* layered = holder.GetObject().AddComponent<GameObjects::LayeredText>();
    auto& bg = MakeLabel("Bg", "WELL DONE!", &holder.GetObject());
    auto& fg = MakeLabel("Fg", "", &holder.GetObject());
    layered->background = &bg;
    layered->foreground = &fg;
    Frames(1);
    EXPECT_EQ(fg.Text(), "WELL DONE!"); // copied at start

    layered->Init("GREAT GAME!");
    EXPECT_EQ(bg.Text(), "GREAT GAME!");
    EXPECT_EQ(fg.Text(), "GREAT GAME!");
    EXPECT_EQ(layered->GetStringValue(), "GREAT GAME!");

    layered->SetFontSize(44);
    EXPECT_FLOAT_EQ(bg.FontSizeMax(), 44);
    EXPECT_FLOAT_EQ(fg.FontSizeMax(), 44);
}

// Neither component has its layers assigned, so each setter must accept missing labels.
TEST_F(TextWidgetsTest, LayeredTextWithoutLayersDoesNotCrash)
{
    auto& holder = MakeRect("Layered");
    auto* layered = holder.GetObject().AddComponent<GameObjects::LayeredText>();
    auto* framework = holder.GetObject().AddComponent<GameObjects::FrameworkLayeredText>();
    Frames(1);
    layered->Init("x");
    layered->SetRectBorders(1, 2);
    layered->SetFontSize(3);
    framework->Init("x");
    EXPECT_EQ(layered->GetStringValue(), "");
}

TEST_F(TextWidgetsTest, FrameworkLayeredTextCopiesAtStartAndInitsBoth)
{
    auto& holder = MakeRect("Layered");
    auto* layered = holder.GetObject().AddComponent<GameObjects::FrameworkLayeredText>();
    auto& bg = MakeLabel("Bg", "Hello", &holder.GetObject());
    // The foreground already holds a text, so the start-up copy must overwrite it rather than only
    // fill an unset one.
    auto& fg = MakeLabel("Fg", "old", &holder.GetObject());
    layered->background = &bg;
    layered->foreground = &fg;
    Frames(1);
    EXPECT_EQ(fg.Text(), "Hello");
    layered->Init("Bye");
    EXPECT_EQ(bg.Text(), "Bye");
    EXPECT_EQ(fg.Text(), "Bye");
}

TEST_F(TextWidgetsTest, SetRectBordersMovesTheBackgroundEdgesAndLogsTheVerticalValues)
{
    struct Case
    {
        // x goes to both horizontal offsets unchanged, y to the top as it is and to the bottom
        // negated: y 10 gives -10 and 10. An argument of 123 leaves its axis alone, so with (20,
        // 123) the vertical offsets stay 3 and -4.
        float x, y;
        Vector2 offsetMin, offsetMax;
        // The log shows y before it is negated, or the current offsets when the axis is left
        // alone.
        std::string log;
    };
    // The rect starts stretched with offsets (5, 3) and (-7, -4).
    const std::vector<Case> cases = {
        {123, 10, {5, -10}, {-7, 10}, "Setting ys to: 10 - 10"},
        {20, 123, {20, 3}, {20, -4}, "Setting ys to: 3 - -4"},
        {-6, 2.5f, {-6, -2.5f}, {-6, 2.5f}, "Setting ys to: 2.5 - 2.5"},
        {123, 123, {5, 3}, {-7, -4}, "Setting ys to: 3 - -4"},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new label, since the call changes the offsets the next case would start
        // from.
        auto& holder = MakeRect("Layered");
        auto* layered = holder.GetObject().AddComponent<GameObjects::LayeredText>();
        auto& bg = MakeLabel("Bg", "", &holder.GetObject());
        auto* rect = bg.GetRectTransform();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsetMin({5, 3});
        rect->SetOffsetMax({-7, -4});
        layered->background = &bg;

        engine::LogCapture log;
        layered->SetRectBorders(c.x, c.y);
        EXPECT_EQ(rect->OffsetMin(), c.offsetMin) << c.x << ", " << c.y;
        EXPECT_EQ(rect->OffsetMax(), c.offsetMax) << c.x << ", " << c.y;
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.log);
    }
}

TEST_F(TextWidgetsTest, TextGroupCollectsItsOwnAndActiveDescendantLabels)
{
    auto& group = MakeLabel("Group", "own");
    auto& a = MakeLabel("A", "", &group.GetObject());
    auto& hidden = MakeLabel("Hidden", "", &group.GetObject());
    hidden.GetObject().SetActive(false);
    // B hangs below A, so the search must go deeper than direct children; Hidden was switched off
    // before the group was added and is left out.
    auto& b = MakeLabel("B", "", &a.GetObject());
    auto* textGroup = group.GetObject().AddComponent<GameObjects::TextGroup>();

    const auto& labels = textGroup->TextComponents();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].Get(), &group);
    EXPECT_EQ(labels[1].Get(), &a);
    EXPECT_EQ(labels[2].Get(), &b);

    textGroup->UpdateLabel("LEVEL 12");
    EXPECT_EQ(group.Text(), "LEVEL 12");
    EXPECT_EQ(a.Text(), "LEVEL 12");
    EXPECT_EQ(b.Text(), "LEVEL 12");
    EXPECT_EQ(hidden.Text(), "");
}

TEST_F(TextWidgetsTest, GroupUpdateReBendsItsLabelsOneAfterAnother)
{
    auto& holder = MakeRect("Group");
    Label* labels[3];
    for (int i = 0; i < 3; ++i)
        labels[i] = &MakeLabel("L" + std::to_string(i), "", &holder.GetObject());
    auto* group = holder.GetObject().AddComponent<GameObjects::TextGroup>();
    holder.GetObject().AddComponent<GameObjects::WarpText>();
    Frames(2); // the warp's own pass waits at the first, empty label

    group->UpdateLabel("WARPED WORDS");
    // The first label bends at once; the others follow 0.025 s apart (steps of 0.01 s).
    EXPECT_FALSE(IsFlat(*labels[0]));
    EXPECT_TRUE(IsFlat(*labels[1]));
    // Two steps reach 0.02 s, short of 0.025 s; the third, at 0.03 s, bends the second label. The
    // next wait begins there and ends at 0.055 s, so the third label is still flat at 0.05 s and
    // bent at 0.06 s.
    Steps(2, 0.01f);
    EXPECT_TRUE(IsFlat(*labels[1]));
    Steps(1, 0.01f);
    EXPECT_FALSE(IsFlat(*labels[1]));
    EXPECT_TRUE(IsFlat(*labels[2]));
    Steps(2, 0.01f);
    EXPECT_TRUE(IsFlat(*labels[2]));
    Steps(1, 0.01f);
    EXPECT_FALSE(IsFlat(*labels[2]));

    // Bends are made from a fresh mesh: later frames and passes do not stack them.
    const std::vector<Vector3> bent = labels[0]->GetTextInfo().mesh.vertices;
    group->UpdateLabel("WARPED WORDS");
    Frames(10);
    // bent is a copy, so it keeps the old positions while this reference shows the mesh as it is
    // after the second update.
    const std::vector<Vector3>& again = labels[0]->GetTextInfo().mesh.vertices;
    ASSERT_EQ(again.size(), bent.size());
    for (size_t i = 0; i < bent.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(again[i], bent[i]), 0, 1e-3f);
}

} // namespace
