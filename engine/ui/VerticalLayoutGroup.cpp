/*
 * Measures a vertical stack one axis at a time, with the base class's horizontal pass run before
 * axis 0.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui
{

void VerticalLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }

} // namespace engine::ui
