/*
 * Computes how many columns and rows the children need, reports the resulting size, then sizes and
 * places each child. The horizontal steps must come before the vertical ones, because a flexible
 * grid derives its row count from the width the rect has by then. CellCounts decides the grid's
 * capacity, and SetCellsAlongAxis turns each child's index into a column and row.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rounds up, so a partly filled line counts as a whole one: 7 children in lines of 3 need (7 + 2)
// / 3 = 3 lines.
int CeilDiv(int n, int d) { return d <= 0 ? n : (n + d - 1) / d; }

// How many cells of `cell` with `spacing` fit in `length` (at least one).
int Fit(float length, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return INT_MAX;
    // One spacing is added to the length because the last cell has none after it. With cells of
    // 100 and spacing 10, a length of 320 gives 330 / 110 = 3 cells; the 0.001 keeps float
    // rounding from turning that into 2.
    return Mathf::Max(1, Mathf::FloorToInt((length + spacing + 0.001f) / (cell + spacing)));
}

}  // namespace

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Base<LayoutGroup>()
        .Field("startCorner", &GridLayoutGroup::startCorner_)
        .Field("startAxis", &GridLayoutGroup::startAxis_)
        .Field("cellSize", &GridLayoutGroup::cellSize_)
        .Field("spacing", &GridLayoutGroup::spacing_)
        .Field("constraint", &GridLayoutGroup::constraint_)
        .Field("constraintCount", &GridLayoutGroup::constraintCount_);
}
REFLECT_TYPE(GridLayoutGroup);

void GridLayoutGroup::SetStartCorner(Corner c) {
    startCorner_ = c;
    SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
    startAxis_ = a;
    SetDirty();
}
void GridLayoutGroup::SetCellSize(Vector2 s) {
    cellSize_ = s;
    SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 s) {
    spacing_ = s;
    SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
    constraint_ = c;
    SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
    // Kept at one or more, since it serves as a divisor and as a cell count.
    constraintCount_ = Mathf::Max(1, n);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns = 1, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        // Prefers a roughly square grid: 7 children give a square root of 2.65, so 3 columns,
        // while the minimum stays at 1.
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    float padding = static_cast<float>(padding_.horizontal());
    // Each column brings its spacing and the last one's is taken off again: 3 columns of 100 with
    // spacing 10 make 3 * 110 - 10 = 320, plus padding.
    SetLayoutInputForAxis(padding + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          padding + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // Uses the rect's current width, so the horizontal layout must already have been applied.
        // An inner width of 350 fits 3 columns of 100 with spacing 10, and 7 children then need 3
        // rows.
        float width = rectTransform()->rect().width - static_cast<float>(padding_.horizontal());
        minRows = CeilDiv(count, Fit(width, cellSize_.x, spacing_.x));
    }
    float space = static_cast<float>(padding_.vertical()) + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::CellCounts(int& cellCountX, int& cellCountY) const {
    int count = static_cast<int>(rectChildren().size());
    cellCountX = cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // The free direction follows from the number of children: 7 in 3 fixed columns give 3
        // rows, while 3 or fewer stay in one.
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        Rect r = rectTransform()->rect();
        // Without a constraint both counts come from the space inside the padding, not from the
        // number of children.
        cellCountX = Fit(r.width - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
        cellCountY = Fit(r.height - static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
    }
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    // The horizontal pass only sizes the cells; the vertical pass places them.
    if (axis == 0) {
        for (RectTransform* child : children) {
            child->SetAnchors(Vector2::up(), Vector2::up());
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    if (count == 0) return;
    int cellCountX, cellCountY;
    CellCounts(cellCountX, cellCountY);
    // Splits the enum value into its two sides: LowerRight is 3, so 3 % 2 = 1 means right and 3 /
    // 2 = 1 means lower.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellCountX;
        // Limits the grid to cells that are in use, so the block is aligned by its real size: with
        // room for 10 columns and 7 children, actualX is 7 and actualY is 1.
        actualX = Mathf::Clamp(cellCountX, 1, count);
        actualY = Mathf::Clamp(cellCountY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellCountY;
        actualY = Mathf::Clamp(cellCountY, 1, count);
        actualX = Mathf::Clamp(cellCountX, 1, CeilDiv(count, perMainAxis));
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // The index runs along the start axis first: in rows of 3, child 3 gets x = 0 and y = 1.
        int x = startAxis_ == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis_ == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the column for a right-hand corner: with 3 columns, x = 0 becomes 2, which is
        // 220 from the start for cells of 100 and spacing 10.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

}  // namespace engine
