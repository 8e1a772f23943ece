#include "game/world/geometry/PolygonMeshGenerator.h"

#include "engine/render/PolygonTriangulator.h"
#include "game/core/CachedArray.h"

namespace Shard {
namespace {

CachedArray<engine::Vector3>& Vertices() {
    static CachedArray<engine::Vector3> cache;
    return cache;
}
CachedArray<engine::Vector3>& Normals() {
    static CachedArray<engine::Vector3> cache;
    return cache;
}
CachedArray<engine::Vector2>& Uvs() {
    static CachedArray<engine::Vector2> cache;
    return cache;
}
CachedArray<int>& Indices() {
    static CachedArray<int> cache;
    return cache;
}

// Whether every corner turns the same way (straight corners do not count).
bool IsConvex(const std::vector<engine::Vector2>& p) {
    const size_t n = p.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const engine::Vector2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const int s = cross > 0.0f ? 1 : (cross < 0.0f ? -1 : 0);
        if (s == 0) continue;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// Cap triangles as index triples into the outline, wound like a fan from point 0 would be.
// A fan covers a convex outline exactly; a concave one is ear-clipped instead, because a
// fan would spill triangles outside it.
void CapTriangles(const std::vector<engine::Vector2>& p, std::vector<int>& out) {
    const int n = static_cast<int>(p.size());
    out.clear();
    if (IsConvex(p)) {
        for (int k = 2; k <= n - 1; ++k) out.insert(out.end(), {0, k - 1, k});
        return;
    }
    out = engine::PolygonTriangulator::Triangulate(p);
    // The triangulator winds counter-clockwise; the fan follows the outline's own winding.
    if (engine::PolygonTriangulator::SignedArea2(p) < 0.0f)
        for (size_t i = 0; i + 2 < out.size(); i += 3) std::swap(out[i + 1], out[i + 2]);
}

}  // namespace

std::shared_ptr<engine::Mesh> PolygonMeshGenerator::CreateMesh(const std::vector<engine::Vector2>& polygon,
                                                               float thickness, engine::Vector2 uv) {
    auto mesh = std::make_shared<engine::Mesh>();
    const size_t n = polygon.size();
    if (n == 0) return mesh;
    const float h = thickness / 2.0f;
    auto& vertices = Vertices().GetArray(6 * n);
    auto& normals = Normals().GetArray(6 * n);
    auto& uvs = Uvs().GetArray(6 * n);

    for (size_t i = 0; i < n; ++i) {
        const engine::Vector2 p = polygon[i];
        vertices[i] = {p.x, p.y, h};
        normals[i] = engine::Vector3::forward();
        uvs[i] = {(0.5f - p.x) * uv.x, (p.y + 0.5f) * uv.y};
        vertices[n + i] = {p.x, p.y, -h};
        normals[n + i] = engine::Vector3::back();
        uvs[n + i] = {(0.5f - p.x) * uv.x, (0.5f - p.y) * uv.y};
    }
    for (size_t i = 0; i < n; ++i) {
        const engine::Vector2 pi = polygon[i];
        const engine::Vector2 pj = polygon[(i + 1) % n];
        const size_t s = 2 * n + 4 * i;
        vertices[s] = {pi.x, pi.y, h};
        vertices[s + 1] = {pi.x, pi.y, -h};
        vertices[s + 2] = {pj.x, pj.y, -h};
        vertices[s + 3] = {pj.x, pj.y, h};
        uvs[s] = uvs[s + 1] = {pi.x * uv.x, pi.y * uv.y};
        uvs[s + 2] = uvs[s + 3] = {pj.x * uv.x, pj.y * uv.y};
        // A repeated point makes an edge of no length: its side gets a zero normal, not NaN.
        const engine::Vector3 normal = engine::Vector3(pj.y - pi.y, -(pj.x - pi.x), 0.0f).normalized();
        normals[s] = normals[s + 1] = normals[s + 2] = normals[s + 3] = normal;
    }

    thread_local std::vector<int> cap;
    CapTriangles(polygon, cap);
    // 12n - 12 for three or more points: n - 2 triangles per cap and two per side.
    auto& indices = Indices().GetArray(2 * cap.size() + 6 * n);
    size_t w = 0;
    for (size_t t = 0; t + 2 < cap.size(); t += 3) {
        indices[w++] = cap[t];
        indices[w++] = cap[t + 1];
        indices[w++] = cap[t + 2];
    }
    // The back cap with the opposite winding.
    for (size_t t = 0; t + 2 < cap.size(); t += 3) {
        indices[w++] = static_cast<int>(n) + cap[t];
        indices[w++] = static_cast<int>(n) + cap[t + 2];
        indices[w++] = static_cast<int>(n) + cap[t + 1];
    }
    for (size_t i = 0; i < n; ++i) {
        const int s = static_cast<int>(2 * n + 4 * i);
        for (int k : {s, s + 1, s + 2, s, s + 2, s + 3}) indices[w++] = k;
    }

    mesh->SetVertices(vertices);
    mesh->SetTriangles(indices);
    mesh->SetNormals(normals);
    mesh->SetUV(uvs);
    return mesh;
}

}  // namespace Shard
