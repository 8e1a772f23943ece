// The built-in shapes of Mesh and the descriptions that rebuild them from data.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"
#include "engine/render/PolygonTriangulator.h"

namespace engine {
namespace {

// Collects vertices and triangles of a shape under construction.
struct MeshData {
    // Add grows vertices, normals and uv together, so one index addresses all three.
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int Add(Vector3 p, Vector3 n, Vector2 t) {
        vertices.push_back(p);
        normals.push_back(n);
        uv.push_back(t);
        return static_cast<int>(vertices.size() - 1);
    }
    // Corners go clockwise as seen from outside, matching the winding rule in Mesh.h.
    void Triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }

    // Vertices are set first because the later setters check against their count. The arrays are
    // moved out, so a MeshData builds one mesh. The recipe makes FieldCodec<SharedMesh> write the
    // short description instead of the arrays.
    std::shared_ptr<Mesh> Build(const char* name, Json recipe) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(name);
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(triangles));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uv));
        mesh->SetRecipe(std::move(recipe));
        return mesh;
    }
};

Json ToJson(Vector3 v) { return Json::array({v.x, v.y, v.z}); }
Json ToJson(Vector2 v) { return Json::array({v.x, v.y}); }

// One face of a box: u runs right and v up as seen from outside, so Cross(u, v) == -normal.
void BoxFace(MeshData& d, Vector3 normal, Vector3 u, Vector3 v, Vector3 half) {
    // Products are per component, so each direction picks out its own half extent. For the right
    // face of a (1, 2, 1) box, half is (0.5, 1, 0.5), c is (0.5, 0, 0), du is (0, 0, 0.5) and dv
    // is (0, 1, 0), which puts bl at (0.5, -1, -0.5).
    Vector3 c = normal * half, du = u * half, dv = v * half;
    int bl = d.Add(c - du - dv, normal, {0, 0});
    int tl = d.Add(c - du + dv, normal, {0, 1});
    int tr = d.Add(c + du + dv, normal, {1, 1});
    int br = d.Add(c + du - dv, normal, {1, 0});
    d.Triangle(bl, tl, tr);
    d.Triangle(bl, tr, br);
}

// Rows of vertices around the y axis, from the top down; a row of radius 0 is a pole.
struct Row {
    float y;
    float radius;
    // Lathe turns x around the axis and keeps y as the upward part; z is not read.
    Vector3 normalScale;  // the normal of the row's first vertex before turning: (sin, cos, -)
    // Texture coordinate of the whole row: 1 at the top, 0 at the bottom.
    float v;
};

// Joins neighbouring rows with two triangles per segment. Each row has one vertex more than
// segments: the first and last share a position but need u 0 and u 1, or the texture would run
// backwards across the seam. The default sphere has 17 rows of 25, so 425 vertices and 720
// triangles.
void Lathe(MeshData& d, const std::vector<Row>& rows, int segments) {
    const int stride = segments + 1;
    for (const auto& row : rows) {
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            float cx = std::cos(phi), sz = std::sin(phi);
            Vector3 p{row.radius * cx, row.y, row.radius * sz};
            Vector3 n{row.normalScale.x * cx, row.normalScale.y, row.normalScale.x * sz};
            d.Add(p, n.normalized(), {static_cast<float>(s) / static_cast<float>(segments), row.v});
        }
    }
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // i0 and i1 lie on the upper row, i2 and i3 right below them. With 24 segments, row 1
            // and s 2 give 27, 28, 52 and 53.
            int i0 = static_cast<int>(r) * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // Skip the triangle that would collapse onto a pole.
            if (rows[r].radius > 0.0f) d.Triangle(i0, i1, i3);
            if (rows[r + 1].radius > 0.0f) d.Triangle(i0, i3, i2);
        }
    }
}

// Parses the named number (or vector) of a recipe, keeping the default when absent.
template <class V>
bool Read(const Json& recipe, const char* key, V& value, std::string& error) {
    auto it = recipe.find(key);
    // An absent key is no error: value keeps the default the caller put in it.
    if (it == recipe.end()) return true;
    ReadContext ctx;
    FieldCodec<V>::Read(*it, value, ctx);
    // Only the first error is passed on, prefixed with the key it belongs to.
    if (!ctx.ok()) error = std::string(key) + ": " + ctx.errors().front();
    return ctx.ok();
}

}  // namespace

// Each face adds its own four vertices, 24 in all, so edges stay sharp instead of sharing a
// normal.
std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    MeshData d;
    Vector3 half = size * 0.5f;
    BoxFace(d, Vector3::back(), Vector3::right(), Vector3::up(), half);
    BoxFace(d, Vector3::forward(), Vector3::left(), Vector3::up(), half);
    BoxFace(d, Vector3::right(), Vector3::forward(), Vector3::up(), half);
    BoxFace(d, Vector3::left(), Vector3::back(), Vector3::up(), half);
    BoxFace(d, Vector3::up(), Vector3::right(), Vector3::forward(), half);
    BoxFace(d, Vector3::down(), Vector3::right(), Vector3::back(), half);
    return d.Build("Box", {{"primitive", "Box"}, {"size", ToJson(size)}});
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // Two rings are the least that leave a row between the poles; with one, both rows would have
    // radius 0 and Lathe would emit nothing.
    rings = std::max(rings, 2);
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) {
        float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        // Poles get an exact 0 because Lathe tests the radius against 0, and the sine of a rounded
        // pi isn't exactly 0.
        float s = r == 0 || r == rings ? 0.0f : std::sin(theta);
        rows.push_back({radius * std::cos(theta), radius * s, {s, std::cos(theta), 0}, 1.0f - static_cast<float>(r) / rings});
    }
    MeshData d;
    Lathe(d, rows, segments);
    return d.Build("Sphere", {{"primitive", "Sphere"}, {"radius", radius}, {"segments", segments}, {"rings", rings}});
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the length of the straight part. The defaults give 1.0 - 0.5 = 0.5; a height below
    // twice the radius gives 0, leaving a sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (half + radius);
    std::vector<Row> rows;
    for (int cap = 0; cap < 2; ++cap) {
        for (int i = 0; i <= capRings; ++i) {
            // The first cap sweeps from the top to the equator, the second from the equator to the
            // bottom. The equator thus appears twice, at +half and -half, and Lathe joins those
            // two rows into the straight wall.
            float theta = Mathf::PI * 0.5f * (static_cast<float>(i) / capRings + static_cast<float>(cap));
            bool pole = (cap == 0 && i == 0) || (cap == 1 && i == capRings);
            float s = pole ? 0.0f : std::sin(theta);
            float y = radius * std::cos(theta) + (cap == 0 ? half : -half);
            // v follows height, not angle, so the texture isn't squeezed on the wall: with the
            // defaults the wall's ends, y 0.5 and -0.5, get v 0.75 and 0.25.
            rows.push_back({y, radius * s, {s, std::cos(theta), 0}, 0.5f + y / total});
        }
    }
    MeshData d;
    Lathe(d, rows, segments);
    return d.Build("Capsule", {{"primitive", "Capsule"},
                               {"radius", radius},
                               {"height", height},
                               {"segments", segments},
                               {"capRings", capRings}});
}

std::shared_ptr<Mesh> Mesh::Quad(Vector2 size) {
    MeshData d;
    // A single box face with no depth: the zero z puts it in the plane z = 0 while the normal
    // still faces -z.
    BoxFace(d, Vector3::back(), Vector3::right(), Vector3::up(), Vector3(size.x * 0.5f, size.y * 0.5f, 0.0f));
    return d.Build("Quad", {{"primitive", "Quad"}, {"size", ToJson(size)}});
}

std::shared_ptr<Mesh> Mesh::ExtrudedPolygon(const std::vector<Vector2>& input, float depth) {
    // Counter-clockwise, so the outside of each edge lies to its right.
    std::vector<Vector2> points = input;
    if (PolygonTriangulator::SignedArea2(points) < 0.0f) std::reverse(points.begin(), points.end());
    const int n = static_cast<int>(points.size());
    if (n < 3) {
        Log::Error("Mesh::ExtrudedPolygon: needs at least 3 points, got " + std::to_string(n));
        // An empty mesh, not null, so callers can use the result unchecked.
        return std::make_shared<Mesh>();
    }
    const float front = -depth * 0.5f, back = depth * 0.5f;
    Vector2 lo = points.empty() ? Vector2::zero() : points[0], hi = lo;
    for (auto p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    auto capUv = [&](Vector2 p) {
        // Maps the polygon's bounding box to 0..1: with x from 2 to 6, a point at 3 gets 0.25. A
        // box without extent would divide by zero, so it gets 0.
        return Vector2{hi.x > lo.x ? (p.x - lo.x) / (hi.x - lo.x) : 0.0f, hi.y > lo.y ? (p.y - lo.y) / (hi.y - lo.y) : 0.0f};
    };
    MeshData d;
    // The front cap takes indices 0 to n - 1 and the back cap n to 2n - 1, which is why the back
    // triangles below add n.
    for (auto p : points) d.Add({p.x, p.y, front}, Vector3::back(), capUv(p));
    for (auto p : points) d.Add({p.x, p.y, back}, Vector3::forward(), capUv(p));
    std::vector<int> cap = PolygonTriangulator::Triangulate(points);
    // Seen from the front (-z) a counter-clockwise triangle must be turned round.
    for (size_t i = 0; i + 2 < cap.size(); i += 3) d.Triangle(cap[i], cap[i + 2], cap[i + 1]);
    // Seen from behind, x runs the other way, so the counter-clockwise order already appears
    // clockwise.
    for (size_t i = 0; i + 2 < cap.size(); i += 3) d.Triangle(n + cap[i], n + cap[i + 1], n + cap[i + 2]);
    float perimeter = 0.0f, run = 0.0f;
    for (int i = 0; i < n; ++i) perimeter += Vector2::Distance(points[i], points[(i + 1) % n]);
    for (int i = 0; i < n; ++i) {
        Vector2 a = points[i], b = points[(i + 1) % n];
        // The edge direction turned a quarter to the right: from (0, 0) to (1, 0) gives (0, -1),
        // pointing away from a counter-clockwise polygon.
        Vector3 normal = Vector3(b.y - a.y, a.x - b.x, 0.0f).normalized();
        // u runs once around the outline in proportion to length, so each side of a square covers
        // a quarter of the texture.
        float u0 = perimeter > 0 ? run / perimeter : 0.0f;
        run += Vector2::Distance(a, b);
        float u1 = perimeter > 0 ? run / perimeter : 0.0f;
        // The walls have their own vertices, as sharing the caps' would bend the normals at the
        // rim.
        int af = d.Add({a.x, a.y, front}, normal, {u0, 0});
        int ab = d.Add({a.x, a.y, back}, normal, {u0, 1});
        int bb = d.Add({b.x, b.y, back}, normal, {u1, 1});
        int bf = d.Add({b.x, b.y, front}, normal, {u1, 0});
        d.Triangle(af, bb, ab);
        d.Triangle(af, bf, bb);
    }
    Json outline = Json::array();
    // Records the points as given, not the possibly reversed copy.
    for (auto p : input) outline.push_back(ToJson(p));
    return d.Build("ExtrudedPolygon", {{"primitive", "ExtrudedPolygon"}, {"points", outline}, {"depth", depth}});
}

// Picks the shape by its exact, case-sensitive name. Keys that are absent fall back to defaults,
// and the first unreadable value ends the attempt with its message in error.
std::shared_ptr<Mesh> Mesh::FromRecipe(const Json& recipe, std::string& error) {
    if (!recipe.is_object() || !recipe.contains("primitive") || !recipe["primitive"].is_string()) {
        error = "a mesh description needs \"primitive\": Box, Sphere, Capsule, Quad or ExtrudedPolygon";
        return nullptr;
    }
    const std::string kind = recipe["primitive"].get<std::string>();
    if (kind == "Box") {
        Vector3 size = Vector3::one();
        return Read(recipe, "size", size, error) ? Box(size) : nullptr;
    }
    if (kind == "Quad") {
        Vector2 size = Vector2::one();
        return Read(recipe, "size", size, error) ? Quad(size) : nullptr;
    }
    if (kind == "Sphere") {
        float radius = 0.5f;
        // These repeat the default arguments in Mesh.h; change both together, or a bare
        // {"primitive": "Sphere"} will differ from Mesh::Sphere().
        int segments = 24, rings = 16;
        bool ok = Read(recipe, "radius", radius, error) && Read(recipe, "segments", segments, error) &&
                  Read(recipe, "rings", rings, error);
        return ok ? Sphere(radius, segments, rings) : nullptr;
    }
    if (kind == "Capsule") {
        float radius = 0.5f, height = 2.0f;
        int segments = 24, capRings = 8;
        bool ok = Read(recipe, "radius", radius, error) && Read(recipe, "height", height, error) &&
                  Read(recipe, "segments", segments, error) && Read(recipe, "capRings", capRings, error);
        return ok ? Capsule(radius, height, segments, capRings) : nullptr;
    }
    if (kind == "ExtrudedPolygon") {
        std::vector<Vector2> points;
        float depth = 1.0f;
        if (!Read(recipe, "points", points, error) || !Read(recipe, "depth", depth, error)) return nullptr;
        // Caught here so the message reaches the caller; ExtrudedPolygon itself would only log it
        // and return an empty mesh.
        if (points.size() < 3) {
            error = "points: an extruded polygon needs at least 3 points";
            return nullptr;
        }
        return ExtrudedPolygon(points, depth);
    }
    error = "unknown primitive '" + kind + "'";
    return nullptr;
}

}  // namespace engine
