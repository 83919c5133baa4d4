/*
 * Measures and places children for both rows and columns. Along the group's own direction the
 * sizes add up; across it the largest counts. CalcAlongAxis stores the totals of an axis and
 * SetChildrenAlongAxis reads them back, so an axis has to be measured before it is placed. Both
 * take a child's figures from GetChildSizes, which keeps totals and slots in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui
{

// An uncontrolled child's current size serves as both minimum and preferred. Force-expand still
// gives such a child a flexible share: its slot grows while its own size stays.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const
{
    if (!controlSize)
    {
        min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        preferred = min;
        flexible = 0;
    }
    else
    {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float padding = axis == 0 ? _padding.Horizontal() : _padding.Vertical();
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _forceExpandWidth : _forceExpandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the children share this axis instead of following each other on it: a row on axis
    // 1, a column on axis 0.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : _children)
    {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis)
        {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, one too many: three children of 50 with spacing 10
    // and padding 20 need 20 + 180 - 10 = 190. An empty group keeps just its padding.
    if (!alongOtherAxis && !_children.empty())
    {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const engine::Rect r = Rect().GetRect();
    const float size = axis == 0 ? r.width : r.height;
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _forceExpandWidth : _forceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float padding = axis == 0 ? _padding.Horizontal() : _padding.Vertical();

    // The children in placing order, without copying the list (placing a child only sets its
    // rectangle, which runs no layout code, so the list stays as it is).
    const std::size_t count = _children.size();
    auto childAt = [&](std::size_t i) -> RectTransform& { return *_children[_reverse ? count - 1 - i : i]; };

    if (alongOtherAxis)
    {
        const float inner = size - padding;
        for (std::size_t i = 0; i < count; ++i)
        {
            RectTransform* child = &childAt(i);
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // Without flexible size the child stops at its preferred size, otherwise it fills the
            // inner space: inner 80, minimum 20 and preferred 50 give 50 or 80.
            const float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
            const float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
            {
                // The child only moves inside its slot: slot 80, own size 50 and alignment 0.5
                // shift it by 15.
                const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    float pos = axis == 0 ? _padding.left : _padding.top;
    float flexibleMultiplier = 0;
    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    const float surplus = size - totalPreferred;
    if (surplus > 0)
    {
        // Surplus space shifts the whole block by the alignment or, with flexible children, is
        // shared: 60 over flexible sizes 1 and 2 adds 20 and 40.
        if (totalFlexible == 0)
            pos = StartOffset(axis, totalPreferred - padding);
        else if (totalFlexible > 0)
            flexibleMultiplier = surplus / totalFlexible;
    }
    float minMaxLerp = 0;
    // Each child shrinks by the same fraction: size 150 between totals 100 and 200 gives 0.5,
    // halfway from minimum to preferred. Equal totals would divide by zero.
    if (totalMin != totalPreferred)
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (std::size_t i = 0; i < count; ++i)
    {
        RectTransform* child = &childAt(i);
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, pos, childSize);
        else
        {
            const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not the child's own size, to match the measured totals.
        pos += childSize + _spacing;
    }
}

} // namespace engine::ui
