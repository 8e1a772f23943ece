/*
 * Checks the extruded mesh built from a 2D outline: a front cap, a back cap and a separate quad
 * for each edge. The vertex arrays hold the front points first, then the back points, then four
 * vertices per edge, and the triangles follow the same order. The tests index straight into that
 * layout, so reordering it breaks them even if the shape stays right.
 */
#include "game/world/geometry/PolygonMeshGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/world/geometry/Quadrangle.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Sums triangle areas in the xy plane from half the cross product. The absolute value lets the
// oppositely wound back cap be measured too, and overlapping triangles add up instead of
// cancelling. The range is counted in triangles, not indices.
float CapArea(const engine::Mesh& mesh, int firstTriangle, int count) {
    float area = 0;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (int i = firstTriangle; i < firstTriangle + count; ++i) {
        const Vector3 a = v[t[3 * i]], b = v[t[3 * i + 1]], c = v[t[3 * i + 2]];
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return area;
}

TEST(PolygonMeshGeneratorTest, RectangleGivesTwentyFourVerticesAndThirtySixIndices) {
    const std::vector<Vector2> rect{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}};
    auto mesh = Shard::PolygonMeshGenerator::CreateMesh(rect, 0.1f, {1, 1});
    // Two caps of 4 points and 4 edges of 4 vertices make 24. Two caps of 2 triangles and 4 edges
    // of 2 make 12 triangles, or 36 indices.
    EXPECT_EQ(mesh->vertexCount(), 24);
    EXPECT_EQ(mesh->triangles().size(), 36u);
    // The front cap is the fan from point 0, the back cap the same with the opposite winding.
    const std::vector<int> caps{0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    EXPECT_EQ(std::vector<int>(mesh->triangles().begin(), mesh->triangles().begin() + 12), caps);
    // The thickness of 0.1 is split evenly about z = 0, which puts the caps at 0.05 and -0.05.
    EXPECT_EQ(mesh->vertices()[0], Vector3(-1, -0.5f, 0.05f));
    EXPECT_EQ(mesh->vertices()[4], Vector3(-1, -0.5f, -0.05f));
    EXPECT_EQ(mesh->normals()[0], Vector3::forward());
    EXPECT_EQ(mesh->normals()[4], Vector3::back());
    // Side of the first edge (bottom, running +x): its normal points out, down.
    EXPECT_EQ(mesh->normals()[8], Vector3(0, -1, 0));
    EXPECT_EQ(mesh->uv()[0], Vector2(1.5f, 0.0f));
    EXPECT_EQ(mesh->uv()[4], Vector2(1.5f, 1.0f));
    EXPECT_EQ(mesh->uv()[10], Vector2(1.0f, -0.5f));
}

TEST(PolygonMeshGeneratorTest, ConcaveOutlineKeepsCountsAndStaysInside) {
    // An arrow-shaped blade: concave at (0.5, 0).
    const std::vector<Vector2> blade{{0, -1}, {2, 0}, {0, 1}, {0.5f, 0}};
    // The outline's area is 1.5. A plain fan from point 0 would give triangles of 2 and 0.5, 2.5
    // in total, so the area checks below catch a cap that ignores the notch.
    auto mesh = Shard::PolygonMeshGenerator::CreateMesh(blade, 0.02f, {1, 1});
    const int n = 4;
    EXPECT_EQ(mesh->vertexCount(), 6 * n);
    EXPECT_EQ(static_cast<int>(mesh->triangles().size()), 12 * n - 12);
    // Each cap covers exactly the outline's area: no triangle spills over the notch.
    EXPECT_NEAR(CapArea(*mesh, 0, n - 2), 1.5f, 1e-5f);
    EXPECT_NEAR(CapArea(*mesh, n - 2, n - 2), 1.5f, 1e-5f);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (int i = 0; i < n - 2; ++i) {
        const Vector3 a = v[t[3 * i]], b = v[t[3 * i + 1]], c = v[t[3 * i + 2]];
        const Vector2 centroid{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
        EXPECT_TRUE(Quadrangle::IsPointInPolygon4(centroid, blade)) << "triangle " << i;
        // Front faces keep the fan's winding: counter-clockwise for this outline.
        EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0f);
    }
}

TEST(PolygonMeshGeneratorTest, RepeatedPointGivesAZeroSideNormalNotNaN) {
    const std::vector<Vector2> tri{{0, 0}, {1, 0}, {1, 0}, {0, 1}};
    auto mesh = Shard::PolygonMeshGenerator::CreateMesh(tri, 0.1f, {1, 1});
    ASSERT_EQ(mesh->vertexCount(), 24);
    // Side vertices start after the 2 * 4 cap vertices and take 4 per edge, so edge 1 starts at
    // index 12.
    EXPECT_EQ(mesh->normals()[2 * 4 + 4 * 1], Vector3::zero());  // the edge from point 1 to its copy
    for (const Vector3& normal : mesh->normals()) EXPECT_FALSE(std::isnan(normal.x) || std::isnan(normal.y));
}

TEST(PolygonMeshGeneratorTest, ReusedWorkArraysDoNotLeakBetweenMeshes) {
    const std::vector<Vector2> a{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Vector2> b{{0, 0}, {3, 0}, {3, 3}, {0, 3}};
    auto first = Shard::PolygonMeshGenerator::CreateMesh(a, 0.1f, {1, 1});
    auto second = Shard::PolygonMeshGenerator::CreateMesh(b, 0.1f, {1, 1});
    // The first mesh is read after the second is built, so it must hold its own vertices and not a
    // view of a shared array.
    EXPECT_EQ(first->vertices()[2], Vector3(1, 1, 0.05f));
    EXPECT_EQ(second->vertices()[2], Vector3(3, 3, 0.05f));
}

TEST(PolygonMeshGeneratorTest, EmptyOutlineGivesAnEmptyMesh) {
    auto mesh = Shard::PolygonMeshGenerator::CreateMesh({}, 0.1f, {1, 1});
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->triangleCount(), 0);
}

}  // namespace
