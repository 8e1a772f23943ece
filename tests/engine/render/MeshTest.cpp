/*
 * Judges meshes by measuring their geometry instead of comparing stored vertex lists. Corner turns
 * a triangle's indices into positions, and SignedVolume and IsClosed walk all the triangles
 * through it to check size, winding and closure. The shape tests hold those results against counts
 * and volumes worked out by hand. The rest cover the triangulator, refused input, recalculated
 * normals and bounds, and rebuilding a shape from its JSON recipe.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/PolygonTriangulator.h"
#include "tests/engine/core/MathExpect.h"

namespace engine {
namespace {

// The triangle list holds three vertex indices per triangle, so k must be 0 to 2 and triangle
// below triangleCount(); neither is checked.
Vector3 Corner(const Mesh& m, size_t triangle, int k) {
    return m.vertices()[static_cast<size_t>(m.triangles()[triangle * 3 + static_cast<size_t>(k)])];
}

// Signed volume by the divergence theorem: positive only when every face winds outwards.
float SignedVolume(const Mesh& m) {
    float v = 0.0f;
    for (int t = 0; t < m.triangleCount(); ++t) {
        Vector3 a = Corner(m, static_cast<size_t>(t), 0), b = Corner(m, static_cast<size_t>(t), 1),
                c = Corner(m, static_cast<size_t>(t), 2);
        // Each face spans a tetrahedron with the origin, whose signed volume is a·(b×c)/6. On a
        // closed mesh the parts outside the shape cancel, so the origin may lie anywhere.
        v += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0f;
    }
    return v;
}

// Every edge, with vertices welded by position, is used once in each direction.
testing::AssertionResult IsClosed(const Mesh& m) {
    // Shapes repeat a position where normals or texture coordinates differ, so indices cannot tell
    // whether two faces share an edge. Rounding to thousandths gives such copies one key: 0.5
    // becomes 500. Distinct points much closer than 0.001 would merge as well.
    auto key = [](Vector3 p) {
        return std::make_tuple(std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000));
    };
    using Key = decltype(key(Vector3{}));
    std::map<std::pair<Key, Key>, int> directed;
    for (int t = 0; t < m.triangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            Key a = key(Corner(m, static_cast<size_t>(t), k)), b = key(Corner(m, static_cast<size_t>(t), (k + 1) % 3));
            if (a == b) continue;  // a collapsed corner at a pole
            ++directed[{a, b}];
        }
    }
    for (const auto& [edge, count] : directed) {
        auto reverse = directed.find({edge.second, edge.first});
        // Neighbouring faces with the same winding run along their shared edge in opposite
        // directions. A missing reverse means a hole, and a count of 2 means a flipped or doubled
        // face.
        if (count != 1 || reverse == directed.end() || reverse->second != 1)
            return testing::AssertionFailure() << "an edge is open or used twice in one direction";
    }
    return testing::AssertionSuccess();
}

// The expected values for one shape; tolerance is a fraction of volume, not an absolute error.
struct ShapeCase {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    int vertices;
    int triangles;
    Vector3 boundsSize;
    float volume;   // of the ideal shape; the mesh's is a little less for round ones
    float tolerance;
};

TEST(MeshShapes, CountsBoundsVolumeAndWinding) {
    const float pi = 3.14159265f;
    // The box has 4 vertices on each of 6 faces, so normals stay flat. The sphere's 24 segments
    // and 16 rings need 25 x 17 vertices, the seam column being doubled; its two pole rows give
    // one triangle per segment and the other 14 give two, so 24 * 30. The capsule's height of 2
    // includes both caps, which leaves a cylinder of height 1.
    const ShapeCase cases[] = {
        {"box", Mesh::Box({1, 2, 3}), 24, 12, {1, 2, 3}, 6.0f, 1e-4f},
        {"sphere", Mesh::Sphere(0.5f, 24, 16), 25 * 17, 24 * 30, {1, 1, 1}, 4.0f / 3.0f * pi * 0.125f, 0.03f},
        {"capsule", Mesh::Capsule(0.5f, 2.0f, 16, 4), 17 * 10, 16 * 16, {1, 2, 1},
         pi * 0.25f * 1.0f + 4.0f / 3.0f * pi * 0.125f, 0.06f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        EXPECT_EQ(m.vertexCount(), c.vertices);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        EXPECT_EQ(m.normals().size(), m.vertices().size());
        EXPECT_EQ(m.uv().size(), m.vertices().size());
        EXPECT_TRUE(Near(m.bounds().size(), c.boundsSize, 1e-4f));
        EXPECT_TRUE(Near(m.bounds().center, Vector3::zero(), 1e-4f));
        EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance);
        EXPECT_TRUE(IsClosed(m));
        // Convex and centred: every normal points away from the centre.
        for (size_t i = 0; i < m.vertices().size(); ++i) {
            EXPECT_NEAR(m.normals()[i].magnitude(), 1.0f, 1e-4f);
            // ASSERT rather than EXPECT, so one inverted shape stops at its first bad vertex
            // instead of reporting hundreds.
            ASSERT_GT(Vector3::Dot(m.normals()[i], m.vertices()[i]), 0.0f) << "vertex " << i;
        }
    }
}

TEST(MeshShapes, QuadFacesACameraLookingDownZ) {
    auto quad = Mesh::Quad({2, 1});
    EXPECT_EQ(quad->vertexCount(), 4);
    EXPECT_EQ(quad->triangleCount(), 2);
    EXPECT_TRUE(Near(quad->bounds().size(), {2, 1, 0}));
    for (size_t t = 0; t < 2; ++t) {
        // The cross product of two edges from corner 0 points to the side the winding faces. Here
        // that must be -z, towards a viewer who looks along +z.
        Vector3 n = Vector3::Cross(Corner(*quad, t, 1) - Corner(*quad, t, 0), Corner(*quad, t, 2) - Corner(*quad, t, 0));
        EXPECT_TRUE(Near(n.normalized(), Vector3::back()));
    }
}

// A 2 x 2 square without its upper right 1 x 1 quarter: area 3, counter-clockwise, with the inward
// corner at (1, 1).
const std::vector<Vector2> kLShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

TEST(MeshShapes, ExtrudedConcavePolygonIsClosed) {
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise outline" : "counter-clockwise outline");
        std::vector<Vector2> outline = kLShape;
        // Either outline direction must give outward faces, so the reversed copy has to pass the
        // same checks.
        if (clockwise) std::reverse(outline.begin(), outline.end());
        auto m = Mesh::ExtrudedPolygon(outline, 0.5f);
        const int n = static_cast<int>(outline.size());
        // With n = 6, each cap takes n - 2 = 4 triangles and each of the 6 sides takes 2, which
        // makes 20. The 36 vertices are 6 per cap and 4 per side.
        EXPECT_EQ(m->triangleCount(), 2 * (n - 2) + 2 * n);
        EXPECT_EQ(m->vertexCount(), 6 * n);
        EXPECT_TRUE(IsClosed(*m));
        EXPECT_NEAR(SignedVolume(*m), 3.0f * 0.5f, 1e-4f) << "area 3 times depth, faces outwards";
        // The depth is centred on z = 0, so 0.5 reaches from -0.25 to 0.25.
        EXPECT_TRUE(Near(m->bounds().min(), {0, 0, -0.25f}));
        EXPECT_TRUE(Near(m->bounds().max(), {2, 2, 0.25f}));
    }
}

TEST(MeshShapes, ExtrudedPolygonNeedsThreePoints) {
    CaptureLogSink log;
    // Too few points still give a mesh object, only an empty one, and the refusal is logged.
    auto m = Mesh::ExtrudedPolygon({{0, 0}, {1, 0}}, 1.0f);
    EXPECT_EQ(m->triangleCount(), 0);
    EXPECT_FALSE(log.entries().empty());
}

TEST(PolygonTriangulator, CoversAConcavePolygonExactly) {
    std::vector<int> tris = PolygonTriangulator::Triangulate(kLShape);
    // A simple polygon of n points splits into n - 2 triangles, so 6 points give 4. ASSERT guards
    // the indexing below.
    ASSERT_EQ(tris.size(), 3u * 4u);
    float area = 0.0f;
    for (size_t i = 0; i < tris.size(); i += 3) {
        std::vector<Vector2> t = {kLShape[static_cast<size_t>(tris[i])], kLShape[static_cast<size_t>(tris[i + 1])],
                                  kLShape[static_cast<size_t>(tris[i + 2])]};
        // SignedArea2 is twice the area, positive for counter-clockwise points, hence the half.
        float a = PolygonTriangulator::SignedArea2(t) * 0.5f;
        EXPECT_GT(a, 0.0f) << "counter-clockwise";
        area += a;
        // No triangle covers the notch at (1.5, 1.5).
        Vector2 notch{1.5f, 1.5f};
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            Vector2 p = t[static_cast<size_t>(k)], q = t[static_cast<size_t>((k + 1) % 3)];
            // The notch is inside a counter-clockwise triangle only if it lies strictly left of
            // all three edges, which is when each cross product is positive.
            inside = inside && (q.x - p.x) * (notch.y - p.y) - (q.y - p.y) * (notch.x - p.x) > 0.0f;
        }
        EXPECT_FALSE(inside);
    }
    EXPECT_NEAR(area, 3.0f, 1e-5f);
}

TEST(Mesh, RejectsTrianglesThatDoNotFit) {
    CaptureLogSink log;
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
    // Index 3 is one past the last of three vertices; the next call fails because two indices do
    // not make a triangle.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2})) << "the old triangles stay";
    // One colour cannot cover three vertices. This is the third refusal, and each one leaves a
    // single log entry.
    EXPECT_FALSE(m.SetColors({Color::red()}));
    EXPECT_EQ(log.entries().size(), 3u);
}

TEST(Mesh, RecalculatesNormalsAndBounds) {
    Mesh m;
    m.SetVertices({{0, 0, 2}, {0, 1, 2}, {1, 1, 2}, {1, 0, 2}});
    m.SetTriangles({0, 1, 2, 0, 2, 3});
    m.RecalculateNormals();
    for (auto n : m.normals()) EXPECT_TRUE(Near(n, Vector3::back()));
    EXPECT_TRUE(Near(m.bounds().center, {0.5f, 0.5f, 2}));
    uint32_t before = m.revision();
    // New vertices alone must raise the revision and refresh the bounds, with no further call.
    m.SetVertices({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    EXPECT_GT(m.revision(), before);
    EXPECT_TRUE(Near(m.bounds().size(), {4, 4, 0}));
}

TEST(Mesh, RecipeRebuildsTheShape) {
    const std::shared_ptr<Mesh> shapes[] = {Mesh::Box({1, 2, 3}), Mesh::Sphere(2.0f, 8, 6), Mesh::Capsule(0.25f, 3, 8, 2),
                                            Mesh::Quad({3, 1}), Mesh::ExtrudedPolygon(kLShape, 2)};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape->recipe().dump());
        std::string error;
        auto copy = Mesh::FromRecipe(shape->recipe(), error);
        ASSERT_TRUE(copy) << error;
        // The comparison is exact, so the recipe has to carry the parameters without loss and lead
        // to the same arithmetic.
        EXPECT_EQ(copy->vertices(), shape->vertices());
        EXPECT_EQ(copy->triangles(), shape->triangles());
    }
}

TEST(Mesh, BadRecipeSaysWhatIsWrong) {
    // In order: an unknown primitive, no primitive at all, a size of the wrong type, and an
    // outline with too few points.
    const char* bad[] = {R"({"primitive": "Cone"})", R"({"size": [1, 1, 1]})", R"({"primitive": "Box", "size": "big"})",
                         R"({"primitive": "ExtrudedPolygon", "points": [[0, 0], [1, 1]]})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(Mesh::FromRecipe(Json::parse(text), error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine
