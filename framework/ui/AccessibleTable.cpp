#include "framework/ui/AccessibleTable.h"

#include "framework/ui/AccessibleWebView.h"

#include "engine/core/Object.h"
#include "engine/html/HtmlNode.h"
#include "engine/text/Label.h"
#include "engine/ui/GridLayoutGroup.h"

namespace qor
{

engine::ui::GridLayoutGroup* AccessibleTable::CreateRow(const std::vector<const engine::HtmlNode*>& cells)
{
    engine::ui::GridLayoutGroup* row = accessibleRow.Instantiate(&GetObject());
    if (!row)
        return nullptr;

    bool hasText = false;
    for (const engine::HtmlNode* cell : cells)
    {
        if (!cell)
            continue;
        std::string text = AccessibleWebView::CleanHtmlContent(cell->InnerSourceText());
        // "Has text" is judged on the cleaned text: a cell of blanks or line breaks only is as empty
        // to a listener as no cell at all.
        hasText = hasText || !text.empty();
        if (engine::text::Label* label = accessibleTableElement.Instantiate(&row->GetObject()))
            label->SetText(AccessibleWebView::ProtectRichText(text));
    }

    if (hasText)
    {
        const float width = RowWidth / static_cast<float>(cells.size());
        row->SetCellSize({width, RowHeight});
        horizontalRule.Instantiate(&GetObject());
    }
    return row;
}

} // namespace qor
