#pragma once
// Four corners of the play plane: the camera's view footprint on z = 0.
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

struct Quadrangle {
    engine::Vector2 bottomLeft;
    engine::Vector2 bottomRight;
    engine::Vector2 topLeft;
    engine::Vector2 topRight;
    engine::Vector2 center;

    static const Quadrangle Zero;

    Quadrangle() = default;
    // center is the mean of the four corners.
    Quadrangle(engine::Vector2 bottomLeft, engine::Vector2 bottomRight, engine::Vector2 topLeft,
               engine::Vector2 topRight);
    Quadrangle(engine::Vector2 bottomLeft, engine::Vector2 bottomRight, engine::Vector2 topLeft,
               engine::Vector2 topRight, engine::Vector2 center);

    float TopWidth() const;
    float BottomWidth() const;
    // The axis-aligned box around the corners.
    engine::Rect GetMaxRect() const;
    // The first edge (left, top, right, bottom) segment p1-p2 crosses, and where.
    bool LineSegmentsIntersection(engine::Vector2 p1, engine::Vector2 p2,
                                  engine::Vector2& intersection) const;
    bool ContainsPoint(engine::Vector2 point) const;
    // Crossing-number test; an empty polygon contains nothing.
    static bool IsPointInPolygon4(engine::Vector2 point, const std::vector<engine::Vector2>& polygon);
};
