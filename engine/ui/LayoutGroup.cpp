/*
 * Gives layout groups their common bookkeeping: which children take part, the totals to report,
 * and the arithmetic that turns an offset and size into a child rectangle. A rebuild starts with
 * the horizontal input step, which collects the children; later steps reuse that list. Between
 * rebuilds, ChildrenChanged compares the live children with it, and setters mark the layout dirty.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui
{

namespace
{

bool TakesPart(const engine::Object& child)
{
    if (!child.ActiveInHierarchy() || !child.GetTransform().IsRect())
        return false;
    // Only an enabled LayoutElement can opt the child out; a disabled one has no say.
    for (const auto& component : child.ComponentList())
        if (auto* e = engine::detail::ComponentCast<LayoutElement>(component.get()))
            if (e->IsAlive() && e->Enabled() && e->IgnoreLayout())
                return false;
    return true;
}

} // namespace

RectTransform& LayoutGroup::Rect() const { return static_cast<RectTransform&>(GetTransform()); }

void LayoutGroup::SetPadding(RectOffset padding)
{
    _padding = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor anchor) { SetProperty(_childAlignment, anchor); }

void LayoutGroup::SetDirty()
{
    if (auto* rect = RectTransform::Of(&GetTransform()))
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnDisable() { SetDirty(); }

void LayoutGroup::CollectChildren()
{
    _children.clear();
    _childSignature.clear();
    for (const auto& child : GetObject().ChildList())
        if (TakesPart(*child))
        {
            _children.push_back(&child->TransformAs<RectTransform>());
            _childSignature.push_back(child.get());
        }
}

// Compares addresses in sibling order, so a reorder counts as a change too; the stored pointers
// are never dereferenced here.
bool LayoutGroup::ChildrenChanged() const
{
    size_t i = 0;
    for (const auto& child : GetObject().ChildList())
    {
        if (!TakesPart(*child))
            continue;
        if (i >= _childSignature.size() || _childSignature[i] != child.get())
            return true;
        ++i;
    }
    return i != _childSignature.size();
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

float LayoutGroup::AlignmentOnAxis(int axis) const
{
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving 5 % 3 = 2, so
    // 1.0 across, and 5 / 3 = 1, so 0.5 down.
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float available = axis == 0 ? Rect().GetRect().width : Rect().GetRect().height;
    // Width 200, padding 10 + 10 and content 100 leave 80; centred, the start is 10 + 40 = 50.
    // Overflowing content makes this negative, which moves centred or far-aligned content back
    // past the padding.
    const float surplus = available - required;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    (axis == 0 ? _totalMin.x : _totalMin.y) = totalMin;
    (axis == 0 ? _totalPreferred.x : _totalPreferred.y) = totalPreferred;
    (axis == 0 ? _totalFlexible.x : _totalFlexible.y) = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size)
{
    const Vector2 up{0, 1};
    Vector2 sizeDelta = child.SizeDelta();
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    if (size >= 0)
        (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
    // Offsets run from the upper-left anchor to the pivot, and y points up: pos 10, height 40 and
    // pivot.y 0.5 give -10 - 20 = -30.
    if (axis == 0)
        anchored.x = pos + sizeDelta.x * pivot.x;
    else
        anchored.y = -pos - sizeDelta.y * (1 - pivot.y);
    if (child.AnchorMin() != up || child.AnchorMax() != up)
        child.SetAnchors(up, up);
    if (child.SizeDelta() != sizeDelta)
        child.SetSizeDelta(sizeDelta);
    if (child.AnchoredPosition() != anchored)
        child.SetAnchoredPosition(anchored);
}

} // namespace engine::ui
