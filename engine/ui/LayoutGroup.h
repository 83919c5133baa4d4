#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutElement.h"

#include <vector>

namespace engine::ui
{

class RectTransform;

// Insets in pixels.
struct RectOffset
{
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

// Where children sit inside a group that has room to spare.
enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Base of the groups that place their children. Children taken into account: active ones with a
// rectangle, except those whose LayoutElement ignores layout. A group is itself a layout element:
// it reports the space its children need. Placed children are anchored to the group's upper-left
// corner. The group lays out again at the next layout point of the frame after a property, its
// rectangle or a child changes (a child added, removed, activated or resized), or at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup
{
public:
    RectOffset Padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor anchor);

    float MinWidth() const override { return _totalMin.x; }
    float PreferredWidth() const override { return _totalPreferred.x; }
    float FlexibleWidth() const override { return _totalFlexible.x; }
    float MinHeight() const override { return _totalMin.y; }
    float PreferredHeight() const override { return _totalPreferred.y; }
    float FlexibleHeight() const override { return _totalFlexible.y; }
    int LayoutPriority() const override { return 0; }

    void CalculateLayoutInputHorizontal() override;

    RectTransform& Rect() const;
    // The children that take part, in sibling order.
    const std::vector<RectTransform*>& RectChildren() const { return _children; }
    // Marks the group for rebuilding at the next layout point.
    void SetDirty();
    // Whether the set of children differs from the one last laid out (checked every frame).
    bool ChildrenChanged() const;

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;

    void CollectChildren();
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Places a child along one axis: `pos` from the top/left edge with `size` (or its own size
    // when size < 0).
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);
    template <class T>
    void SetProperty(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        SetDirty();
    }

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _children;
    std::vector<const void*> _childSignature;

private:
    Vector2 _totalMin, _totalPreferred, _totalFlexible;
};

} // namespace engine::ui
