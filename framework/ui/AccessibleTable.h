#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <vector>

namespace engine
{
class HtmlNode;
namespace text
{
class Label;
}
namespace ui
{
class GridLayoutGroup;
}
} // namespace engine

namespace qor
{

// One table of the accessible web view: a grid row per HTML table row, a text cell per HTML cell, and
// a horizontal rule under every row that has text. The templates come with the screen.
class AccessibleTable final : public engine::Component
{
public:
    // Full width of a row; its cells share it equally.
    static constexpr float RowWidth = 1550.0f;
    static constexpr float RowHeight = 200.0f;

    engine::Template<engine::ui::GridLayoutGroup> accessibleRow;
    engine::Template<engine::text::Label> accessibleTableElement;
    engine::Template<> horizontalRule;

    // Adds a row with one cell per node ("td"/"th" elements, in order). A row in which some cell has
    // text gets cells of RowWidth / cells x RowHeight and a rule after it; a row without any text
    // keeps the template's cell size and gets no rule. Null when the row template gives no grid.
    engine::ui::GridLayoutGroup* CreateRow(const std::vector<const engine::HtmlNode*>& cells);
};

} // namespace qor
