/*
 * Fixes the shared axis-based layout to the vertical case: the flag stays true for both axes, 0
 * horizontal and 1 vertical.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui
{

// Stacks its children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace engine::ui
