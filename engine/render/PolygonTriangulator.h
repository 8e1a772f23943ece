#pragma once
// Ear clipping of simple polygons (concave allowed), for the caps of extruded shapes.
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class PolygonTriangulator {
public:
    // Twice the signed area: positive when the points run counter-clockwise (x right, y up).
    static float SignedArea2(const std::vector<Vector2>& points);
    // Index triples into points, each counter-clockwise; always points.size() - 2 triangles
    // for three or more points (a polygon with no ear left, such as one that crosses
    // itself, is finished with its flattest corners).
    static std::vector<int> Triangulate(const std::vector<Vector2>& points);
};

}  // namespace engine
