#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <string>

namespace engine::ui
{
class RectTransform;
}

namespace GameObjects
{

class GridWord;

// One row of the word grid: a horizontal layout of its words, one blank cell plus one letter gap
// apart.
class GridWordRow final : public engine::Component
{
public:
    engine::ui::RectTransform* frame = nullptr;
    engine::Template<GridWord> gridWord;

    void Init(float rowHeight, float letterSpacing);
    void SetRowProperties(float rowHeight, float letterSpacing);
    GridWord* AddWordToRow(const std::string& word, int adaOrder);

    float RowHeight() const { return _rowHeight; }
    float LetterSpacing() const { return _letterSpacing; }

private:
    float _rowHeight = 0;
    float _letterSpacing = 0;
};

} // namespace GameObjects
