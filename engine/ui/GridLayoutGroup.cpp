/*
 * Arranges children in a grid of equally sized cells. The input passes report the width and height
 * the grid needs, and SetCellsAlongAxis then applies the result: axis 0 only sizes the children,
 * the other axis places them in both directions. The height pass reads the rectangle's current
 * width, so that width must be settled first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui
{

namespace
{

// Rounds up: 7 children in rows of 3 give (7 + 3 - 1) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

// How many cells of `cell` with `spacing` fit into `space`.
int Fit(float space, float cell, float spacing)
{
    if (cell + spacing <= 0)
        return INT_MAX;
    // One spacing is added to the space because the last cell needs no gap after it: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from being
    // floored to one less, and the result is at least 1 even when a cell is too large.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}

} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(_children.size());
    int minColumns, preferredColumns;
    if (_constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = _constraintCount;
    else if (_constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = CeilDiv(count, _constraintCount);
    else
    {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(_padding.Horizontal());
    // Each column counts a cell plus a gap, then the surplus gap is taken off: padding 20, cells
    // of 100, spacing 10 and 3 columns give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                          pad + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int count = static_cast<int>(_children.size());
    int minRows;
    if (_constraint == Constraint::FixedColumnCount)
        minRows = CeilDiv(count, _constraintCount);
    else if (_constraint == Constraint::FixedRowCount)
        minRows = _constraintCount;
    else
    {
        const int perRow = Fit(Rect().GetRect().width - _padding.Horizontal(), _cellSize.x, _spacing.x);
        minRows = perRow == INT_MAX ? 1 : CeilDiv(count, perRow);
    }
    const float space = _padding.Vertical() + (_cellSize.y + _spacing.y) * minRows - _spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const int count = static_cast<int>(_children.size());
    if (axis == 0)
    {
        // Sizes first; positions follow in the vertical pass, once both sizes are known.
        for (RectTransform* child : _children)
        {
            const Vector2 up{0, 1};
            if (child->AnchorMin() != up || child->AnchorMax() != up)
                child->SetAnchors(up, up);
            if (child->SizeDelta() != _cellSize)
                child->SetSizeDelta(_cellSize);
        }
        return;
    }
    // Without children the clamps below would get an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (count == 0)
        return;
    const engine::Rect r = Rect().GetRect();
    int cellsX = 1, cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount)
    {
        cellsX = _constraintCount;
        if (count > cellsX)
            cellsY = CeilDiv(count, cellsX);
    }
    else if (_constraint == Constraint::FixedRowCount)
    {
        cellsY = _constraintCount;
        if (count > cellsY)
            cellsX = CeilDiv(count, cellsY);
    }
    else
    {
        cellsX = Fit(r.width - _padding.Horizontal(), _cellSize.x, _spacing.x);
        cellsY = Fit(r.height - _padding.Vertical(), _cellSize.y, _spacing.y);
    }
    // The corner's number holds two flags: odd values mirror x, values 2 and 3 mirror y.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (_startAxis == Axis::Horizontal)
    {
        perMainAxis = cellsX;
        // Counts only columns in use, so 2 children where 5 would fit are aligned as a block 2
        // wide.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    }
    else
    {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{actualX * _cellSize.x + (actualX - 1) * _spacing.x,
                           actualY * _cellSize.y + (actualY - 1) * _spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i)
    {
        int x, y;
        if (_startAxis == Axis::Horizontal)
        {
            // With 3 per line, child 5 lands at x 2, y 1 here, and at x 1, y 2 when columns fill
            // first.
            x = i % perMainAxis;
            y = i / perMainAxis;
        }
        else
        {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors within the used columns: with 3 of them, column 0 becomes 2.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        RectTransform& child = *_children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
    }
}

} // namespace engine::ui
