/*
 * Checks where a grid layout group puts its cells. The fixture makes a 300 x 200 group with seven
 * cells of 50 x 40 and spacing of 10 and 5, so a step is 60 across and 45 down. Each test changes
 * some settings, forces a rebuild at once and compares cell corners measured from the group's top
 * left.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "tests/engine/ui/UITestSupport.h"

namespace ui_test {
namespace {

class GridLayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        // x 100..400, y 100..300 on screen.
        group = MakeRect("Grid", T(canvas), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200});
        grid = group->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({50, 40});
        grid->SetSpacing({10, 5});
        for (int i = 0; i < 7; ++i)
            cells.push_back(MakeRect("Cell", group, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    }

    // A cell's top-left corner from the grid's top-left corner.
    Vector2 TopLeft(int i) const {
        // World y grows upwards and the group's top edge is at 300, hence the subtraction for y.
        Rect r = cells[static_cast<size_t>(i)]->worldRect();
        return {r.xMin() - 100, 300 - r.yMax()};
    }

    RectTransform* group = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
};

TEST_F(GridLayoutGroupTest, FillsRowsFromTheUpperLeftAsManyAsFit) {
    // (300 + 10) / 60 gives five columns, as the last cell in a row needs no spacing after it. The
    // sixth cell starts the second row.
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    EXPECT_EQ(TopLeft(0), Vector2(0, 0));
    EXPECT_EQ(TopLeft(4), Vector2(240, 0));  // five cells of 60 fit in 300
    EXPECT_EQ(TopLeft(5), Vector2(0, 45));
    EXPECT_EQ(TopLeft(6), Vector2(60, 45));
    // The cells were made 1 x 1, so this size comes from the grid.
    EXPECT_EQ(cells[3]->rect().size(), Vector2(50, 40));
}

TEST_F(GridLayoutGroupTest, FixedColumnsFromTheLowerRightCentredInTheGroup) {
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // Three columns and three rows take 170 x 130, centred: starting at (65, 35).
    EXPECT_EQ(TopLeft(0), Vector2(185, 125));
    // From the lower right corner, the next cell goes 60 to the left, and after three cells the
    // row above begins, 45 higher: 125, 80, 35.
    EXPECT_EQ(TopLeft(1), Vector2(125, 125));
    EXPECT_EQ(TopLeft(3), Vector2(185, 80));
    EXPECT_EQ(TopLeft(6), Vector2(185, 35));
    // 3 * 50 + 2 * 10 = 170 and 3 * 40 + 2 * 5 = 130, whatever the size of the group.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(group), 170.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetMinHeight(group), 130.0f);
}

TEST_F(GridLayoutGroupTest, VerticalStartAxisFillsColumnsFirst) {
    grid->SetStartAxis(GridLayoutGroup::Axis::Vertical);
    // The padding's order is left, right, top, bottom, so the first cell starts at (10, 20).
    grid->SetPadding({10, 0, 20, 0});
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // (200 - 20 + 5) / 45 gives four rows per column.
    EXPECT_EQ(TopLeft(0), Vector2(10, 20));
    // 20 + 3 * 45 = 155. The cell ends at 195, and a fifth would not fit in 200, so the next one
    // opens a column at 10 + 60.
    EXPECT_EQ(TopLeft(3), Vector2(10, 155));
    EXPECT_EQ(TopLeft(4), Vector2(70, 20));
}

}  // namespace
}  // namespace ui_test
