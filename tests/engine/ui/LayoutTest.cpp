/*
 * Builds small UI trees under one panel, attaches layout components and compares the resulting
 * corners and sizes with numbers worked out by hand. Layout is reached in two ways: a forced
 * rebuild settles the panel at once, while stepping a frame lets pending changes be picked up as
 * they would be in a running program. Positions are measured from the panel's upper-left corner
 * with y growing downwards, so they read like padding and spacing sums. The cases go from single
 * groups to change detection, nested sizing and aspect ratios.
 */
#include "UiTestSupport.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>

using namespace uitest;
using engine::ui::LayoutRebuilder;

namespace
{

// Adds a fixed panel and measuring helpers to the shared UI fixture.
class LayoutTest : public UiFixture
{
protected:
    // A 400 x 600 panel centred on the screen: left edge x = 340, top edge y = 1260.
    void SetUp() override
    {
        // The base has to run first, because the panel is parented to the canvas object it
        // provides.
        UiFixture::SetUp();
        panel = &MakeRect("Panel", canvasObject, {0, 0}, {400, 600});
    }
    // The position given here does not matter to children of an enabled group, which places them
    // itself.
    RectTransform& Child(const std::string& name, Vector2 size) { return MakeRect(name, &panel->GetObject(), {0, 0}, size); }
    // Upper-left corner relative to the panel's upper-left corner, y growing downwards.
    static Vector2 TopLeft(const RectTransform& rt)
    {
        // Corner 1 is taken as the upper left. The constants are the edges of the panel as built
        // in SetUp, so this holds only while that corner stays put; tests that resize the panel
        // check sizes afterwards, not positions.
        const auto c = rt.GetWorldCorners()[1];
        return {c.x - 340, 1260 - c.y};
    }
    void Frame() { engine::Runtime::Current().Step(1.0f / 60.0f); }

    RectTransform* panel = nullptr;
};

} // namespace

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing)
{
    auto& a = Child("A", {100, 50});
    auto& b = Child("B", {200, 80});
    auto* group = panel->GetObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    // The order is left, right, top, bottom: A starts 10 from the left and 20 from the top.
    group->SetPadding({10, 10, 20, 20});
    group->SetSpacing(5);
    // Without height control the children keep their own 50 and 80, and without forced expansion
    // the spare height stays below them.
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);

    EXPECT_EQ(TopLeft(a), Vector2(10, 20));
    // Top padding, A and the spacing: 20 + 50 + 5 = 75.
    EXPECT_EQ(TopLeft(b), Vector2(10, 75));
    // The panel's 400 less 10 of padding on either side.
    EXPECT_FLOAT_EQ(a.Width(), 380) << "width is controlled and expanded";
    EXPECT_FLOAT_EQ(b.Height(), 80) << "height is left alone";
    EXPECT_FLOAT_EQ(group->PreferredHeight(), 20 + 50 + 5 + 80 + 20);

    // Bottom-centre alignment moves the column down and centres widths it does not control.
    group->SetChildControlWidth(false);
    // The first pass stretched both widths to 380. They are set back because the group now takes
    // widths as they are.
    a.SetSizeDelta({100, 50});
    b.SetSizeDelta({200, 80});
    group->SetChildAlignment(engine::ui::TextAnchor::LowerCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    // Centred in the 380 between the paddings: 10 + (380 - 200) / 2 = 100 for B, and 10 + (380 -
    // 100) / 2 = 150 for A. A stays above B although the column is aligned to the bottom.
    EXPECT_EQ(TopLeft(b), Vector2(100, 600 - 20 - 80));
    EXPECT_EQ(TopLeft(a), Vector2(150, 600 - 20 - 80 - 5 - 50));
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleSize)
{
    auto& a = Child("A", {10, 10});
    auto& b = Child("B", {10, 10});
    auto* ea = a.GetObject().AddComponent<engine::ui::LayoutElement>();
    ea->SetPreferredWidth(100);
    auto* eb = b.GetObject().AddComponent<engine::ui::LayoutElement>();
    eb->SetPreferredWidth(50);
    eb->SetFlexibleWidth(1);
    auto* group = panel->GetObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    group->SetSpacing(10);
    // Forced expansion would give A a share of the surplus too; with it off, only B's flexible
    // width counts.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildControlHeight(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    EXPECT_FLOAT_EQ(a.Width(), 100);
    // 400 less the preferred 100 and 50 and the spacing of 10 leaves 240, and all of it goes to B.
    EXPECT_FLOAT_EQ(b.Width(), 50 + 240);
    EXPECT_EQ(TopLeft(b), Vector2(110, 0));

    // Too little room: every child shrinks between its minimum and preferred size.
    ea->SetMinWidth(80);
    eb->SetMinWidth(20);
    panel->SetSizeDelta({120, 600}); // min 110, preferred 160
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    // The room above the minimum is 120 - 110 = 10 out of a range of 160 - 110 = 50, so each child
    // gets 0.2 of its own range: 84 and 26, which with the spacing fill the 120 exactly.
    EXPECT_FLOAT_EQ(a.Width(), 80 + 20 * 0.2f);
    EXPECT_FLOAT_EQ(b.Width(), 20 + 30 * 0.2f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner)
{
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&Child("C" + std::to_string(i), {1, 1}));
    auto* grid = panel->GetObject().AddComponent<engine::ui::GridLayoutGroup>();
    // The grid overrides the children's own size, which is why they can be created as 1 x 1.
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 20});
    grid->SetPadding({5, 0, 7, 0});
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    // x is 5 + column * (100 + 10) and y is 7 + row * (100 + 20). Three columns put the fourth
    // cell at the start of the second row.
    const Vector2 expected[] = {{5, 7}, {115, 7}, {225, 7}, {5, 127}, {115, 127}};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(TopLeft(*cells[static_cast<size_t>(i)]), expected[i]) << i;
        EXPECT_EQ(cells[static_cast<size_t>(i)]->Size(), Vector2(100, 100));
    }
    EXPECT_FLOAT_EQ(engine::ui::LayoutUtility::GetPreferredHeight(*panel), 7 + 100 + 20 + 100);

    // Only the filling order is mirrored. The block of three columns stays at the left, so the
    // first cell lands on x = 225 and not at the panel's right edge.
    grid->SetStartCorner(engine::ui::GridLayoutGroup::Corner::UpperRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);
    EXPECT_EQ(TopLeft(*cells[0]), Vector2(225, 7));
    EXPECT_EQ(TopLeft(*cells[3]), Vector2(225, 127));
}

TEST_F(LayoutTest, DirtyLayoutsRebuildLazilyWhenChildrenChange)
{
    auto* group = panel->GetObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    auto& a = Child("A", {10, 40});
    Frame();
    EXPECT_EQ(TopLeft(a), Vector2(0, 0));

    auto& b = Child("B", {10, 60});
    Frame(); // a new child: laid out at the next layout point
    EXPECT_EQ(TopLeft(b), Vector2(0, 40));

    // An inactive child takes up no room, so B moves to the top.
    a.GetObject().SetActive(false);
    Frame();
    EXPECT_EQ(TopLeft(b), Vector2(0, 0));

    a.GetObject().SetActive(true);
    a.SetSizeDelta({10, 100}); // a child's size change marks its group
    Frame();
    EXPECT_EQ(TopLeft(b), Vector2(0, 100));

    // A disabled group leaves positions alone.
    group->SetEnabled(false);
    a.SetSizeDelta({10, 10});
    Frame();
    // With the group enabled B would have moved up to 10.
    EXPECT_EQ(TopLeft(b), Vector2(0, 100));
}

// Changes that only the group's own look at its children catches (nothing marks the layout for
// them), made after a frame with no change at all.
TEST_F(LayoutTest, GroupsNoticeEveryChangeOfTheirChildrenAfterQuietFrames)
{
    // One change to a settled column of A (40 high) above B (60 high), with the place where B must
    // end up.
    struct Case
    {
        const char* what;
        std::function<void(RectTransform& a, RectTransform& b)> change;
        float bTop; // where B sits afterwards
    };
    // B ends at 0 when A no longer takes space before it, and at 70 when a new child of 30 joins
    // A's 40 in front of it.
    const Case cases[] = {
        {"B moved in front of A", [](RectTransform&, RectTransform& b) { b.GetObject().SetSiblingIndex(0); }, 0},
        {"A destroyed", [](RectTransform& a, RectTransform&) { a.GetObject().Destroy(); }, 0},
        {"A moved to another parent",
         [this](RectTransform& a, RectTransform&) { a.GetObject().SetParent(canvasObject, false); }, 0},
        {"A's ignoring layout element switched on",
         [](RectTransform& a, RectTransform&) { a.GetObject().GetComponent<engine::ui::LayoutElement>()->SetEnabled(true); },
         0},
        {"a child created before A", [this](RectTransform& a, RectTransform&) {
             // A new child is added last, where it would leave B at 40. Taking over A's index
             // pushes both A and B down.
             Child("Z", {10, 30}).GetObject().SetSiblingIndex(a.GetObject().GetSiblingIndex());
         }, 70},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the children and the group of the previous case are
        // removed by hand.
        panel->GetObject().DestroyChildren();
        if (auto* old = panel->GetObject().GetComponent<engine::ui::VerticalLayoutGroup>())
            panel->GetObject().DestroyComponent(old);
        // Keeps any work still pending from the teardown apart from the setup that follows.
        Frame();
        auto* group = panel->GetObject().AddComponent<engine::ui::VerticalLayoutGroup>();
        group->SetChildControlHeight(false);
        group->SetChildForceExpandHeight(false);
        auto& a = Child("A", {10, 40});
        // The element asks to be ignored but is disabled, so A still takes part in the layout. One
        // case switches it on, which takes A out without touching A's object or size.
        auto* ignore = a.GetObject().AddComponent<engine::ui::LayoutElement>();
        ignore->SetIgnoreLayout(true);
        ignore->SetEnabled(false);
        auto& b = Child("B", {10, 60});
        Frame();
        Frame(); // quiet
        // Confirms the settled starting point; without it a case expecting 0 could pass on a
        // column that was never laid out.
        ASSERT_EQ(TopLeft(b), Vector2(0, 40));

        c.change(a, b);
        Frame();
        EXPECT_EQ(TopLeft(b), Vector2(0, c.bTop));
    }
}

TEST_F(LayoutTest, ContentSizeFitterAndNestedGroupsSizeFromTheInsideOut)
{
    // A column whose height follows its content, holding rows that themselves hold fixed items.
    auto* column = panel->GetObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    column->SetSpacing(10);
    column->SetChildForceExpandHeight(false);
    auto* fitter = panel->GetObject().AddComponent<engine::ui::ContentSizeFitter>();
    // Makes the panel's height follow the column's preferred height in place of its own 600.
    fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    for (int r = 0; r < 2; ++r)
    {
        // Rows start with no size, so whatever height they end up with comes from the layout.
        auto& row = Child("Row" + std::to_string(r), {0, 0});
        auto* h = row.GetObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
        h->SetPadding({0, 0, 5, 5});
        for (int i = 0; i < 2; ++i)
        {
            auto& item = MakeRect("I", &row.GetObject(), {0, 0}, {0, 0});
            auto* e = item.GetObject().AddComponent<engine::ui::LayoutElement>();
            e->SetPreferredHeight(30.0f + 10.0f * static_cast<float>(r));
            e->SetPreferredWidth(50);
        }
    }
    // A single frame has to settle both levels: item heights add up through the rows to the column
    // and the panel, and then the rows are given their sizes.
    Frame();
    // Rows: 5 + 30 + 5 = 40 and 5 + 40 + 5 = 50; column: 40 + 10 + 50.
    EXPECT_FLOAT_EQ(panel->Height(), 100);
    EXPECT_FLOAT_EQ(panel->GetObject().FindChild("Row1")->TransformAs<RectTransform>().Height(), 50);
}

TEST_F(LayoutTest, AspectRatioFitterFitsOrEnvelopesItsParent)
{
    auto& picture = Child("Picture", {10, 10});
    auto* fitter = picture.GetObject().AddComponent<engine::ui::AspectRatioFitter>();
    // The ratio is width divided by height.
    fitter->SetAspectRatio(2.0f);
    fitter->SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::FitInParent);
    // No frame is stepped: setting the mode applies it at once. In a 400 x 600 parent the width is
    // the limit, giving 400 x 200.
    EXPECT_EQ(picture.Size(), Vector2(400, 200));
    fitter->SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::EnvelopeParent);
    // To cover the parent the full height of 600 is needed, and the width becomes 600 * 2 = 1200.
    EXPECT_EQ(picture.Size(), Vector2(1200, 600));
    fitter->SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
    picture.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}); // the envelope left them stretched
    // With both anchors on one point the size delta is the size itself. The height of 1 is only
    // there to be replaced by 300 / 2 = 150.
    picture.SetSizeDelta({300, 1});
    Frame();
    EXPECT_FLOAT_EQ(picture.Height(), 150);
}
