/*
 * Measures a row: widths add up along axis 0, heights on axis 1 take the largest.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine::ui
{

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }

} // namespace engine::ui
