/*
 * Builds a ribbon by placing two vertices at each point, half a width to either side and across
 * the view direction, then joining neighbouring pairs with two triangles. The mesh goes to the
 * render context, which also supplies the view direction. The scratch arrays are shared by all
 * strips and refilled on each draw.
 */
#include "engine/render/LineStrip.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<WorldVertex> stripVertices;
std::vector<int> stripTriangles;

// The tangent runs from the previous point to the next, so a bend gets one averaged side and its
// two segments share an edge. Ends of an open strip use their own single segment; a loop wraps
// around instead.
Vector3 SideAt(const RenderContext& context, const std::vector<StripPoint>& points, size_t i, bool loop) {
    const size_t n = points.size();
    Vector3 prev = i > 0 ? points[i - 1].position : (loop ? points[n - 1].position : points[i].position);
    Vector3 next = i + 1 < n ? points[i + 1].position : (loop ? points[0].position : points[i].position);
    Vector3 tangent = (next - prev).normalized();
    Vector3 side = Vector3::Cross(tangent, context.ViewDirection(points[i].position)).normalized();
    // A segment pointing straight at the camera has no side; any will do.
    return side == Vector3::zero() ? Vector3::up() : side;
}

}  // namespace

void LineStrip::Draw(RenderContext& context, const std::vector<StripPoint>& points, bool loop, const DrawStyle& style,
                     float side) {
    const size_t n = points.size();
    // One point has no direction, and u below would divide by zero.
    if (n < 2) return;
    stripVertices.clear();
    stripTriangles.clear();
    for (size_t i = 0; i < n; ++i) {
        const StripPoint& p = points[i];
        Vector3 half = SideAt(context, points, i, loop) * (p.width * 0.5f);
        float u = static_cast<float>(i) / static_cast<float>(n - 1);
        Color low = p.color, high = p.color;
        if (side > 0.0f) low.a = 0.0f;
        if (side < 0.0f) high.a = 0.0f;
        stripVertices.push_back({p.position - half, low, {u, 0.0f}});
        stripVertices.push_back({p.position + half, high, {u, 1.0f}});
    }
    const size_t segments = loop ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        // Point i owns vertices 2i and 2i + 1. In a loop of 3 points the last segment has a = 4
        // and wraps to b = 0, giving triangles 4, 5, 1 and 4, 1, 0.
        int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
        stripTriangles.insert(stripTriangles.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    DrawStyle twoSided = style;
    twoSided.doubleSided = true;
    context.AddMesh(stripVertices, stripTriangles, twoSided);
}

Bounds LineStrip::BoundsOf(const std::vector<StripPoint>& points) {
    Bounds b;
    if (points.empty()) return b;
    // Starts the box on a real point, so it encloses nothing but the strip.
    b.center = points[0].position;
    float widest = 0.0f;
    for (const auto& p : points) {
        b.Encapsulate(p.position);
        widest = std::max(widest, p.width);
    }
    b.Expand(widest);
    return b;
}

}  // namespace engine
