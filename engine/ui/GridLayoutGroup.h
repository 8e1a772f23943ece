/*
 * Holds the grid's settings and plugs them into the layout passes of LayoutGroup. The setters
 * store a value and mark the layout dirty, so children move in a later pass and not during the
 * call. Both layout overrides share SetCellsAlongAxis: axis 0 sizes the children and axis 1
 * positions them on both axes, so the vertical call is needed even when only horizontal settings
 * changed.
 */
#pragma once
// GridLayoutGroup: children in cells of one size, filled row by row or column by
// column from a chosen corner.
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    // The order is used in arithmetic: odd values are the right side, and values from 2 up are the
    // lower side.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c);
    // Horizontal fills a row before starting the next.
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a);
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 s);
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c);
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);

private:
    void SetCellsAlongAxis(int axis);
    void CellCounts(int& cellCountX, int& cellCountY) const;

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    // Columns or rows, depending on constraint_; unused while that is Flexible.
    int constraintCount_ = 2;
};

}  // namespace engine
