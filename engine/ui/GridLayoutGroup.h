#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui
{

// Places its children in cells of one size, filling rows (or columns) from a start corner. The
// number of columns is fixed, the number of rows is fixed, or (flexible) as many as fit the width.
class GridLayoutGroup : public LayoutGroup
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight
    };
    enum class Axis
    {
        Horizontal,
        Vertical
    };
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount
    };

    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner v) { SetProperty(_startCorner, v); }
    Axis StartAxis() const { return _startAxis; }
    void SetStartAxis(Axis v) { SetProperty(_startAxis, v); }
    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 v) { SetProperty(_cellSize, v); }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 v) { SetProperty(_spacing, v); }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint v) { SetProperty(_constraint, v); }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int v) { SetProperty(_constraintCount, v < 1 ? 1 : v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);

    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

} // namespace engine::ui
