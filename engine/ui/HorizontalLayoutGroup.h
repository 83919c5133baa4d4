#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui
{

// Lines its children up left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

} // namespace engine::ui
