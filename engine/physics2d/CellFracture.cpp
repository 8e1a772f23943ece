/*
 * Cuts one site's cell out of an outline by clipping a copy of it against the bisector with one
 * other site after another, stopping early once fewer than three points are left. Two buffers swap
 * roles: a clip reads the current polygon from one and writes the result into the other. They must
 * therefore be distinct vectors, and neither may hold the outline that is passed in.
 */
#include "engine/physics2d/CellFracture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Drops points that repeat their predecessor (the clip makes them at vertices on the line).
void DropRepeats(std::vector<Vector2>& p) {
    constexpr float kEps2 = 1e-12f;
    size_t w = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        if (w > 0 && (p[i] - p[w - 1]).sqrMagnitude() <= kEps2) continue;
        p[w++] = p[i];
    }
    while (w > 1 && (p[w - 1] - p[0]).sqrMagnitude() <= kEps2) --w;
    p.resize(w);
}

}  // namespace

float CellFracture::SignedArea(std::span<const Vector2> polygon) {
    const size_t n = polygon.size();
    // Summed in double, since the products of coordinates far from the origin nearly cancel.
    double twice = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice / 2.0);
}

void CellFracture::ClipHalfPlane(const std::vector<Vector2>& polygon, Vector2 normal, float offset,
                                 std::vector<Vector2>& out) {
    out.clear();
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % n];
        const float da = Dot(a, normal) - offset, db = Dot(b, normal) - offset;
        // A corner exactly on the line (da = 0) is kept here and makes no crossing below, so it is
        // not written twice.
        if (da <= 0.0f) out.push_back(a);
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
            // The signs differ, so da - db is not zero: da = -1 and db = 3 give t = 0.25, a
            // quarter of the way from a to b.
            const float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
}

void CellFracture::ClipCell(std::span<const Vector2> outline, std::span<const Vector2> sites, size_t index,
                            std::vector<Vector2>& out, std::vector<Vector2>& scratch) {
    out.assign(outline.begin(), outline.end());
    if (SignedArea(outline) < 0.0f) std::reverse(out.begin(), out.end());
    if (index >= sites.size()) {
        out.clear();
        return;
    }
    const Vector2 s = sites[index];
    for (size_t j = 0; j < sites.size() && out.size() >= 3; ++j) {
        if (j == index) continue;
        const Vector2 normal = sites[j] - s;
        if (normal.sqrMagnitude() == 0.0f) {
            if (j < index) out.clear();  // the first of coincident sites owns the cell
            continue;
        }
        // Nearer to s than to sites[j]: dot(p, sj - s) <= dot((s + sj) / 2, sj - s).
        const Vector2 mid = (s + sites[j]) * 0.5f;
        ClipHalfPlane(out, normal, Dot(mid, normal), scratch);
        out.swap(scratch);
    }
    DropRepeats(out);
    if (out.size() < 3) out.clear();
}

}  // namespace engine
