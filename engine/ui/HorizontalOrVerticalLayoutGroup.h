#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui
{

// A row or column of children with spacing between them. Child sizes are left alone unless the
// group controls them (then each child gets between its minimum and preferred size as space
// allows, plus a share of the surplus by flexible size); force-expand gives every child at least
// flexible size 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float v) { SetProperty(_spacing, v); }
    bool ChildControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool v) { SetProperty(_controlWidth, v); }
    bool ChildControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool v) { SetProperty(_controlHeight, v); }
    bool ChildForceExpandWidth() const { return _forceExpandWidth; }
    void SetChildForceExpandWidth(bool v) { SetProperty(_forceExpandWidth, v); }
    bool ChildForceExpandHeight() const { return _forceExpandHeight; }
    void SetChildForceExpandHeight(bool v) { SetProperty(_forceExpandHeight, v); }
    bool ReverseArrangement() const { return _reverse; }
    void SetReverseArrangement(bool v) { SetProperty(_reverse, v); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float _spacing = 0;
    bool _controlWidth = true;
    bool _controlHeight = true;
    bool _forceExpandWidth = true;
    bool _forceExpandHeight = true;
    bool _reverse = false;
};

} // namespace engine::ui
