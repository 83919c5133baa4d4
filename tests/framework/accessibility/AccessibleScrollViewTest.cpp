#include "tests/framework/accessibility/AccessibilityFixture.h"

#include "framework/ui/AccessibleScrollView.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/access/AccessibleScrollArea.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

using engine::Object;
using engine::access::AccessibleLabel;
using engine::ui::RectTransform;
using qor::Utils::AccessibleScrollView;

namespace
{

// A 400 x 400 scroll view over a 1000 px tall content of ten 100 px rows. Content distances are
// measured down from the content's top: row i covers i*100 .. i*100+100. The range the view can
// scroll is 1000 - 400 = 600.
class AccessibleScrollViewTest : public AccessibilityFixture
{
protected:
    void SetUp() override
    {
        AccessibilityFixture::SetUp();
        Reader().SetEnabled(true); // code-driven focus needs a reader that is on
        scrollObject = Object::Create<RectTransform>("Scroll");
        scrollObject->TransformAs<RectTransform>().SetSizeDelta({400, 400});
        scroll = scrollObject->AddComponent<engine::ui::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
        scroll->SetInertia(false);

        Object* viewport = Object::Create<RectTransform>("Viewport", scrollObject);
        auto& viewportRect = viewport->TransformAs<RectTransform>();
        viewportRect.SetAnchors({0, 0}, {1, 1});
        viewportRect.SetSizeDelta({0, 0});
        scroll->SetViewport(&viewportRect);

        content = Object::Create<RectTransform>("Content", viewport);
        auto& contentRect = content->TransformAs<RectTransform>();
        contentRect.SetAnchors({0, 1}, {1, 1});
        contentRect.SetPivot({0.5f, 1});
        contentRect.SetSizeDelta({0, 1000});
        scroll->SetContent(&contentRect);

        for (int i = 0; i < 10; ++i)
            rows.push_back(AddRow(i));

        helper = scrollObject->AddComponent<AccessibleScrollView>();
        Frames(1);
    }

    AccessibleLabel* AddRow(int i)
    {
        Object* row = Object::Create<RectTransform>("Row" + std::to_string(i), content);
        auto& rect = row->TransformAs<RectTransform>();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, 100});
        rect.SetAnchoredPosition({0, -100.0f * static_cast<float>(i)});
        auto* label = row->AddComponent<AccessibleLabel>();
        label->SetText("row " + std::to_string(i));
        return label;
    }

    // Content distance (from its top) of the viewport's top edge.
    float ViewTop() { return (1.0f - scroll->VerticalNormalizedPosition()) * 600.0f; }
    // Sets the view so that its top edge is `top` px below the content's top.
    void ShowFrom(float top) { scroll->SetVerticalNormalizedPosition(1.0f - top / 600.0f); }

    Object* scrollObject = nullptr;
    Object* content = nullptr;
    engine::ui::ScrollRect* scroll = nullptr;
    AccessibleScrollView* helper = nullptr;
    std::vector<AccessibleLabel*> rows;
};

TEST_F(AccessibleScrollViewTest, AddsTheReaderScrollAreaOnceAndUsesTheScrollViewsViewport)
{
    EXPECT_EQ(scrollObject->GetComponents<engine::access::AccessibleScrollArea>().size(), 1u);
    EXPECT_EQ(helper->ScrollRect(), scroll);
    EXPECT_EQ(helper->ViewportRect(), scroll->Viewport());
}

TEST_F(AccessibleScrollViewTest, FocusOutsideOrPartlyOutsideScrollsAndFocusInsideDoesNot)
{
    EXPECT_NEAR(ViewTop(), 0, 0.01f);

    // Row 3 ends exactly at the viewport's bottom edge: still wholly visible.
    rows[3]->Select();
    EXPECT_NEAR(ViewTop(), 0, 0.01f);

    // Row 5 (500..600) is out of view: its bottom comes to the viewport's bottom.
    rows[5]->Select();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 400.0f / 600.0f, 1e-4f);
    EXPECT_NEAR(ViewTop(), 200, 0.01f);

    // View 250..650: row 6 (600..700) is half visible, so the view moves to 300..700.
    ShowFrom(250);
    rows[6]->Select();
    EXPECT_NEAR(ViewTop(), 300, 0.01f);

    // Row 4 (400..500) lies wholly inside: nothing moves.
    rows[4]->Select();
    EXPECT_NEAR(ViewTop(), 300, 0.01f);
}

TEST_F(AccessibleScrollViewTest, RowsAboveTheScrollRangeScrollToTheTop)
{
    ShowFrom(600); // at the bottom
    // Row 1's bottom is 800 px above the content's bottom, past the range of 600: the top.
    rows[1]->Select();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    ShowFrom(600);
    rows[9]->Select(); // visible at the bottom
    EXPECT_NEAR(ViewTop(), 600, 0.01f);
}

TEST_F(AccessibleScrollViewTest, RefreshServesNewRowsAndTakesOverTheHighlightEvent)
{
    AccessibleLabel* late = AddRow(9);
    late->GetObject().TransformAs<RectTransform>().SetAnchoredPosition({0, -850});
    int otherListener = 0;
    late->onHighlighted += [&](bool, engine::access::ScreenReader::FocusSource) { ++otherListener; };

    late->Select();
    EXPECT_NEAR(ViewTop(), 0, 0.01f); // not served yet
    late->GetObject().Destroy();

    AccessibleLabel* served = AddRow(9);
    served->GetObject().TransformAs<RectTransform>().SetAnchoredPosition({0, -850});
    served->onHighlighted += [&](bool, engine::access::ScreenReader::FocusSource) { ++otherListener; };
    otherListener = 0;
    helper->Refresh();
    helper->Refresh(); // twice: still one handler
    EXPECT_EQ(served->onHighlighted.Count(), 1);
    served->Select();
    EXPECT_EQ(otherListener, 0);
    EXPECT_NEAR(ViewTop(), 550, 0.01f); // 850..950: bottom at the viewport's bottom
}

TEST_F(AccessibleScrollViewTest, InactiveRowsAreServedToo)
{
    AccessibleLabel* hidden = AddRow(9);
    hidden->GetObject().TransformAs<RectTransform>().SetAnchoredPosition({0, -800});
    hidden->GetObject().SetActive(false);
    helper->Refresh();
    hidden->GetObject().SetActive(true);
    hidden->Select();
    EXPECT_NEAR(ViewTop(), 500, 0.01f);
}

} // namespace
