#pragma once
// Cutting a 2D outline into the Voronoi cells of a set of sites: each cell is the outline
// clipped by the bisector half-planes between its site and every other one, so the cells of
// all sites tile the outline exactly. Outlines are convex (or clip like one); results are
// counter-clockwise.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

struct CellFracture {
    // Positive for counter-clockwise outlines.
    static float SignedArea(std::span<const Vector2> polygon);
    // The part of outline nearer to sites[index] than to every other site, counter-clockwise,
    // written to out (empty when the cell misses the outline). Of coincident sites the first
    // takes the cell. scratch is a work buffer, so steady use allocates nothing.
    static void ClipCell(std::span<const Vector2> outline, std::span<const Vector2> sites, size_t index,
                         std::vector<Vector2>& out, std::vector<Vector2>& scratch);
    // Keeps the part of polygon where dot(p, normal) <= offset.
    static void ClipHalfPlane(const std::vector<Vector2>& polygon, Vector2 normal, float offset,
                              std::vector<Vector2>& out);
};

}  // namespace engine
