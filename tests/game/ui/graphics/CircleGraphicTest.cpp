/*
 * Checks the mesh CircleGraphic builds in each of its three modes: vertex positions, triangle
 * counts and the order of the indices. Each test makes a circle on its own canvas with MakeCircle,
 * sets any further fields, calls Rebuild and then reads mesh() directly, so no frame has to run.
 * The parameterised suite at the end covers segment counts of zero and below in each mode.
 */
#include "game/ui/graphics/CircleGraphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/CaseName.h"

namespace ui_test {
namespace {

class CircleGraphicTest : public UiTest {
protected:
    // The default size is not square, so the radii differ (50 across, 30 up) and a mix-up of the
    // axes shows in the positions. Mode and detail are set before the caller's first Rebuild.
    CircleGraphic* MakeCircle(CircleGraphic::Mode mode, int detail, Vector2 size = {100, 60}) {
        auto* go = MakeBox("Circle", T(MakeCanvas()), {400, 300}, size)->gameObject();
        auto* circle = go->AddComponent<CircleGraphic>();
        circle->mode = mode;
        circle->detail = detail;
        return circle;
    }

    static size_t Triangles(const Graphic& g) { return g.mesh().indices().size() / 3; }
};

TEST_F(CircleGraphicTest, FillInsideIsAFanOfDetailTrianglesOnTheEllipse) {
    CircleGraphic* circle = MakeCircle(CircleGraphic::Mode::FillInside, 8);
    circle->Rebuild();
    const auto& v = circle->mesh().vertices();
    // One centre vertex and eight rim points. The points are 45 degrees apart, so P(2) is a
    // quarter turn from P(0).
    ASSERT_EQ(v.size(), 9u);
    EXPECT_EQ(Triangles(*circle), 8u);
    EXPECT_EQ(v[0].position, Vector3(0, 0, 0));
    EXPECT_NEAR(v[1].position.x, 50, 1e-4f);  // P(0): the right edge's middle
    EXPECT_NEAR(v[3].position.y, 30, 1e-4f);  // P(2): the top edge's middle
    // The closing triangle joins the last point back to the first.
    const auto& idx = circle->mesh().indices();
    // Eight triangles make 24 indices, so these are entries 21 and 22: rim vertex 1 is the first
    // point and 8 the last.
    EXPECT_EQ(idx[idx.size() - 3], 1u);
    EXPECT_EQ(idx[idx.size() - 2], 8u);
}

TEST_F(CircleGraphicTest, FillOutsideRoundsDetailUpToWholeQuadrants) {
    CircleGraphic* circle = MakeCircle(CircleGraphic::Mode::FillOutside, 10);
    circle->Rebuild();
    // detail 10: three segments a quadrant, twelve in all, each fanned from its corner.
    EXPECT_EQ(Triangles(*circle), 12u);
    // The four rect corners come first, then each quadrant has its own four arc points for three
    // segments. Points where quadrants meet are not shared, which gives 4 + 16 = 20 vertices.
    EXPECT_EQ(circle->mesh().vertices().size(), 4u + 4u * 4u);
    const auto& idx = circle->mesh().indices();
    std::vector<uint32_t> corners;
    // The first index of each triangle is the corner it fans from, so this list shows both the
    // grouping and the order of the quadrants.
    for (size_t t = 0; t < idx.size(); t += 3) corners.push_back(idx[t]);
    EXPECT_EQ(corners, (std::vector<uint32_t>{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(circle->mesh().vertices()[0].position, Vector3(50, 30, 0));  // top-right
}

TEST_F(CircleGraphicTest, ADashedEdgeDrawsRunsOfSegmentsAndAlwaysTheClosingOne) {
    CircleGraphic* circle = MakeCircle(CircleGraphic::Mode::Edge, 12);
    circle->dash = 3;
    circle->edgeThickness = 5;
    circle->Rebuild();
    const auto& idx = circle->mesh().indices();
    // Segment k's first triangle starts at outer point k, vertex 2k.
    std::set<uint32_t> drawn;
    // A segment is two triangles, hence the step of six indices. Outer points have the even vertex
    // numbers, so halving the index gives k.
    for (size_t t = 0; t < idx.size(); t += 6) drawn.insert(idx[t] / 2);
    // Segments 1 and 2 are drawn, 3 to 5 skipped, 6 to 8 drawn and 9 to 11 skipped. Segment 0
    // joins the last point to the first and is there although a gap precedes it.
    EXPECT_EQ(drawn, (std::set<uint32_t>{1, 2, 6, 7, 8, 0}));
    // Skipped segments lose only their triangles: all twelve points still get an outer and an
    // inner vertex.
    EXPECT_EQ(circle->mesh().vertices().size(), 24u);
    EXPECT_NEAR(circle->mesh().vertices()[1].position.x, 45, 1e-4f);  // inner radius: 50 - 5

    circle->dash = 0;
    // dash is assigned directly, so the vertices are marked dirty by hand before the second
    // Rebuild.
    circle->SetVerticesDirty();
    circle->Rebuild();
    EXPECT_EQ(Triangles(*circle), 24u);  // all eleven segments and the closing one
}

TEST_F(CircleGraphicTest, AnOffCentrePivotMovesTheCentreNotTheRect) {
    CircleGraphic* circle = MakeCircle(CircleGraphic::Mode::FillInside, 4);
    circle->rectTransform()->SetPivot({0, 0});
    circle->Rebuild();
    // With the pivot at the bottom-left corner the local origin lies there too, so the centre is
    // half the size away.
    EXPECT_EQ(circle->mesh().vertices()[0].position, Vector3(50, 30, 0));
}

class CircleWithoutDetail : public CircleGraphicTest,
                            public ::testing::WithParamInterface<std::tuple<CircleGraphic::Mode, int>> {};

TEST_P(CircleWithoutDetail, NoSegmentsDrawNothing) {
    auto [mode, detail] = GetParam();
    CircleGraphic* circle = MakeCircle(mode, detail);
    circle->Rebuild();
    EXPECT_EQ(circle->mesh().currentVertCount(), 0);
    EXPECT_EQ(circle->mesh().currentIndexCount(), 0);
}

// Three modes times two details make six cases; a negative detail has to behave like zero.
INSTANTIATE_TEST_SUITE_P(Modes, CircleWithoutDetail,
                         ::testing::Combine(::testing::Values(CircleGraphic::Mode::FillInside,
                                                              CircleGraphic::Mode::FillOutside,
                                                              CircleGraphic::Mode::Edge),
                                            ::testing::Values(0, -4)));

}  // namespace
}  // namespace ui_test
