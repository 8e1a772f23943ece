// Cell fracture: the cells of any set of sites tile the outline, each holds only points nearer
// its own site, and cells that miss the outline, or repeat a site, come out empty.
#include "engine/physics2d/CellFracture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Cuts a 2 by 1 pane into the cells of several site layouts and compares their signed areas with
// values worked out by hand. The pane is listed counter-clockwise, so its area is +2 and the cells
// of a complete set of sites must add up to that. Cell runs one clip with fresh buffers, and
// SignedArea then measures the result and shows its winding. The remaining tests cover sites
// outside the pane, repeated sites, a reversed outline and a bad index.
const std::vector<Vector2> kPane = {{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}};

std::vector<Vector2> Cell(const std::vector<Vector2>& outline, const std::vector<Vector2>& sites, size_t i) {
    std::vector<Vector2> out, scratch;
    CellFracture::ClipCell(outline, sites, i, out, scratch);
    return out;
}

TEST(CellFractureTest, SignedAreaIsPositiveCounterClockwise) {
    EXPECT_FLOAT_EQ(CellFracture::SignedArea(kPane), 2.0f);
    // Reverse iterators list the same corners the other way round, so only the sign of the area
    // changes.
    const std::vector<Vector2> clockwise(kPane.rbegin(), kPane.rend());
    EXPECT_FLOAT_EQ(CellFracture::SignedArea(clockwise), -2.0f);
    EXPECT_FLOAT_EQ(CellFracture::SignedArea(std::vector<Vector2>{{0, 0}, {1, 0}}), 0.0f);
}

TEST(CellFractureTest, FourSymmetricSitesCutThePaneIntoQuarters) {
    // Each site is the centre of a 1 by 0.5 quarter, which gives the 0.5 area and the 0.5 and 0.25
    // reach. The bisector with the diagonal site only touches the quarter's corner at the origin
    // and must not add a fifth point.
    const std::vector<Vector2> sites = {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}};
    for (size_t i = 0; i < sites.size(); ++i) {
        const auto cell = Cell(kPane, sites, i);
        ASSERT_EQ(cell.size(), 4u) << i;
        EXPECT_NEAR(CellFracture::SignedArea(cell), 0.5f, 1e-5f) << i;
        for (Vector2 p : cell) {
            EXPECT_LE(std::fabs(p.x - sites[i].x), 0.5f + 1e-5f) << i;
            EXPECT_LE(std::fabs(p.y - sites[i].y), 0.25f + 1e-5f) << i;
        }
    }
}

TEST(CellFractureTest, RandomSitesTileTheOutlineWithPointsNearestTheirOwnSite) {
    // The fixed seed repeats the same twenty layouts on every run, so a failing round can be
    // reproduced.
    RandomGenerator random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<Vector2> sites;
        // The ranges are wider than the pane, so sites can fall outside it and their cells may be
        // empty.
        for (int k = 0; k < 10; ++k) sites.push_back({random.Range(-1.5f, 1.5f), random.Range(-1.0f, 1.0f)});
        float total = 0;
        for (size_t i = 0; i < sites.size(); ++i) {
            const auto cell = Cell(kPane, sites, i);
            if (cell.empty()) continue;
            const float area = CellFracture::SignedArea(cell);
            EXPECT_GT(area, 0.0f) << "counter-clockwise";
            total += area;
            // The mean of a convex cell's corners lies inside it, so it must be at least as near
            // to its own site as to the others.
            Vector2 centre;
            for (Vector2 p : cell) centre += p * (1.0f / static_cast<float>(cell.size()));
            for (size_t j = 0; j < sites.size(); ++j)
                EXPECT_LE((centre - sites[i]).sqrMagnitude(), (centre - sites[j]).sqrMagnitude() + 1e-5f)
                    << "round " << round << " cell " << i << " site " << j;
        }
        // A gap would make the sum less than the pane's 2 and an overlap would make it more.
        EXPECT_NEAR(total, 2.0f, 1e-4f) << "round " << round;
    }
}

TEST(CellFractureTest, ACellThatMissesTheOutlineIsEmpty) {
    // The bisector lies at x = 2.5, beyond the pane's right edge at 1, so site 0 gets the whole
    // pane.
    const std::vector<Vector2> sites = {{0, 0}, {5, 0}};
    EXPECT_TRUE(Cell(kPane, sites, 1).empty());
    EXPECT_NEAR(CellFracture::SignedArea(Cell(kPane, sites, 0)), 2.0f, 1e-5f);
}

TEST(CellFractureTest, ACoincidentSiteLeavesTheCellToTheFirst) {
    // Sites 0 and 1 have no bisector between them, so the lower index decides. If both kept the
    // cell, its area would be counted twice.
    const std::vector<Vector2> sites = {{0.3f, 0}, {0.3f, 0}, {-0.6f, 0}};
    EXPECT_NEAR(CellFracture::SignedArea(Cell(kPane, sites, 0)), 1.15f, 1e-5f) << "from the bisector at -0.15 to 1";
    EXPECT_TRUE(Cell(kPane, sites, 1).empty());
}

TEST(CellFractureTest, AClockwiseOutlineGivesCounterClockwiseCells) {
    const std::vector<Vector2> clockwise(kPane.rbegin(), kPane.rend());
    // The bisector is x = 0, leaving a 1 by 1 left half. Its area is +1 although the outline's own
    // is -2.
    const std::vector<Vector2> sites = {{-0.5f, 0}, {0.5f, 0}};
    EXPECT_NEAR(CellFracture::SignedArea(Cell(clockwise, sites, 0)), 1.0f, 1e-5f);
}

TEST(CellFractureTest, AnOutOfRangeIndexGivesNoCell) {
    EXPECT_TRUE(Cell(kPane, {{0, 0}}, 3).empty());
}

}  // namespace
}  // namespace engine
