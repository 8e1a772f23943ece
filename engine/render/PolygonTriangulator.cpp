/*
 * Cuts a simple polygon into triangles by repeatedly removing a corner whose triangle holds no
 * other corner. Triangulate first puts the indices in counter-clockwise order using SignedArea2,
 * then lets Ring find and cut ears until three corners are left. The points are never moved or
 * copied; only the list of remaining indices shrinks.
 */
#include "engine/render/PolygonTriangulator.h"

#include <cmath>

namespace engine {
namespace {

// Twice the signed area of abc, positive when counter-clockwise: (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // On an edge counts as inside, so an ear never touches another corner.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

struct Ring {
    const std::vector<Vector2>& points;
    std::vector<int> order;  // remaining corners, counter-clockwise

    Vector2 At(size_t i) const { return points[static_cast<size_t>(order[i])]; }
    // Adds the size before subtracting because size_t cannot go below zero: corner 0 of 5 gives 4.
    size_t Prev(size_t i) const { return (i + order.size() - 1) % order.size(); }
    size_t Next(size_t i) const { return (i + 1) % order.size(); }

    bool IsEar(size_t i) const {
        Vector2 a = At(Prev(i)), b = At(i), c = At(Next(i));
        if (Cross(a, b, c) <= 0.0f) return false;  // reflex or flat corner
        for (size_t j = 0; j < order.size(); ++j) {
            if (j == i || j == Prev(i) || j == Next(i)) continue;
            Vector2 p = At(j);
            // A different index may share a corner's position; the edge-inclusive test would count
            // it as inside and block the ear.
            if (p == a || p == b || p == c) continue;
            if (InTriangle(p, a, b, c)) return false;
        }
        return true;
    }

    size_t FlattestCorner() const {
        size_t best = 0;
        float bestCross = INFINITY;
        for (size_t i = 0; i < order.size(); ++i) {
            float c = std::fabs(Cross(At(Prev(i)), At(i), At(Next(i))));
            if (c < bestCross) {
                bestCross = c;
                best = i;
            }
        }
        return best;
    }

    // Pushes the triple before erasing, since the erase shifts the later indices.
    void Cut(size_t i, std::vector<int>& out) {
        out.push_back(order[Prev(i)]);
        out.push_back(order[i]);
        out.push_back(order[Next(i)]);
        order.erase(order.begin() + static_cast<long>(i));
    }
};

}  // namespace

float PolygonTriangulator::SignedArea2(const std::vector<Vector2>& points) {
    float area = 0.0f;
    // Shoelace sum: the unit square taken counter-clockwise gives 0 + 1 + 1 + 0 = 2.
    for (size_t i = 0; i < points.size(); ++i) {
        Vector2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<int> PolygonTriangulator::Triangulate(const std::vector<Vector2>& points) {
    std::vector<int> out;
    if (points.size() < 3) return out;
    Ring ring{points, {}};
    const int n = static_cast<int>(points.size());
    bool clockwise = SignedArea2(points) < 0.0f;
    // Clockwise input is walked backwards, 3, 2, 1, 0 for four points, so the convexity test
    // holds; the output still indexes the caller's points.
    for (int i = 0; i < n; ++i) ring.order.push_back(clockwise ? n - 1 - i : i);
    out.reserve(static_cast<size_t>(n - 2) * 3);
    while (ring.order.size() > 3) {
        // The ring's size stands for no ear found. Each pass cuts one corner either way, so the
        // loop ends.
        size_t ear = ring.order.size();
        for (size_t i = 0; i < ring.order.size() && ear == ring.order.size(); ++i)
            if (ring.IsEar(i)) ear = i;
        ring.Cut(ear < ring.order.size() ? ear : ring.FlattestCorner(), out);
    }
    ring.Cut(1, out);
    return out;
}

}  // namespace engine
