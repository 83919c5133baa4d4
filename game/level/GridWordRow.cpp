/*
 * Sizes a row and fills it with words that share its height and letter gap. Init has to run before
 * AddWordToRow, which hands the stored values, zero until then, to each new word.
 */
#include "game/level/GridWordRow.h"

#include "game/level/GridWord.h"

#include "engine/core/Object.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void GridWordRow::Init(float rowHeight, float letterSpacing)
{
    SetRowProperties(rowHeight, letterSpacing);
}

void GridWordRow::SetRowProperties(float rowHeight, float letterSpacing)
{
    _rowHeight = rowHeight;
    _letterSpacing = letterSpacing;
    if (frame)
        frame->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, rowHeight);
    // Cells are as wide as the row is high: height 80 and gap 10 put 90 between words.
    if (auto* layout = GetObject().GetComponent<engine::ui::HorizontalLayoutGroup>())
        layout->SetSpacing(rowHeight + letterSpacing);
}

GridWord* GridWordRow::AddWordToRow(const std::string& word, int adaOrder)
{
    GridWord* added = gridWord.Instantiate(&GetObject(), {0, 0, GetTransform().Position().z},
                                           engine::Quaternion::Identity());
    return added ? added->Init(word, _rowHeight, _letterSpacing, adaOrder) : nullptr;
}

} // namespace GameObjects
