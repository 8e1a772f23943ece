/*
 * Keeps four corners and a centre and answers questions of width, bounds, crossing and
 * containment. The crossing and containment tests walk the corners around the outline, while the
 * constructors take the bottom pair and then the top pair.
 */
#include "game/world/geometry/Quadrangle.h"

#include <algorithm>
#include <array>

#include "game/core/Extensions.h"

const Quadrangle Quadrangle::Zero{};

Quadrangle::Quadrangle(engine::Vector2 bottomLeft, engine::Vector2 bottomRight, engine::Vector2 topLeft,
                       engine::Vector2 topRight)
    : Quadrangle(bottomLeft, bottomRight, topLeft, topRight,
                 (bottomLeft + bottomRight + topLeft + topRight) / 4.0f) {}

Quadrangle::Quadrangle(engine::Vector2 bottomLeft, engine::Vector2 bottomRight, engine::Vector2 topLeft,
                       engine::Vector2 topRight, engine::Vector2 center)
    : bottomLeft(bottomLeft),
      bottomRight(bottomRight),
      topLeft(topLeft),
      topRight(topRight),
      center(center) {}

float Quadrangle::TopWidth() const {
    return (topRight - topLeft).magnitude();
}

float Quadrangle::BottomWidth() const {
    return (bottomRight - bottomLeft).magnitude();
}

engine::Rect Quadrangle::GetMaxRect() const {
    // The extremes run over all four corners, so the box is right for a slanted or flipped shape
    // and its size is never negative.
    const float minX = std::min({bottomLeft.x, bottomRight.x, topLeft.x, topRight.x});
    const float maxX = std::max({bottomLeft.x, bottomRight.x, topLeft.x, topRight.x});
    const float minY = std::min({bottomLeft.y, bottomRight.y, topLeft.y, topRight.y});
    const float maxY = std::max({bottomLeft.y, bottomRight.y, topLeft.y, topRight.y});
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

bool Quadrangle::LineSegmentsIntersection(engine::Vector2 p1, engine::Vector2 p2,
                                          engine::Vector2& intersection) const {
    intersection = engine::Vector2::zero();
    // Left, top, right, bottom; the edge is the first segment of each test.
    const std::array<std::array<engine::Vector2, 2>, 4> edges{
        {{bottomLeft, topLeft}, {topLeft, topRight}, {topRight, bottomRight}, {bottomRight, bottomLeft}}};
    // The first hit in edge order wins, not the one nearest to p1: a segment through the left and
    // right edges reports the left one from either direction.
    for (const auto& edge : edges)
        if (Extensions::LineSegmentsIntersection(edge[0], edge[1], p1, p2, intersection)) return true;
    return false;
}

bool Quadrangle::ContainsPoint(engine::Vector2 point) const {
    // The corners must go around the outline; in the constructor's order the edges would cross and
    // form a bow-tie.
    return IsPointInPolygon4(point, {bottomLeft, bottomRight, topRight, topLeft});
}

bool Quadrangle::IsPointInPolygon4(engine::Vector2 point, const std::vector<engine::Vector2>& polygon) {
    // Each edge crossed to the left of the point flips this, so an odd count means inside. In a
    // square from 0 to 2, the point (1, 1) has only the left side at x 0 before it and ends up
    // inside.
    bool inside = false;
    const size_t n = polygon.size();
    // j trails i and starts at the last point, so the closing edge is tested first. With no points
    // n - 1 wraps around, but the loop does not run and j is never used.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const engine::Vector2 pi = polygon[i];
        const engine::Vector2 pj = polygon[j];
        // The crossing test's division only runs for edges that straddle the point's y.
        if (((pi.y < point.y && pj.y >= point.y) || (pj.y < point.y && pi.y >= point.y)) &&
            pi.x + (point.y - pi.y) / (pj.y - pi.y) * (pj.x - pi.x) < point.x)
            inside = !inside;
    }
    return inside;
}
