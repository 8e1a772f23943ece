#pragma once
// Shape2D: an area of the plane made of polygons (with holes), for point tests. Plain
// geometry, usable without game objects (the camera confiner keeps one). Built on
// Boost.Geometry, which stays out of this header.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class Shape2D {
public:
    Shape2D();
    ~Shape2D();
    Shape2D(const Shape2D& other);
    Shape2D& operator=(const Shape2D& other);
    Shape2D(Shape2D&& other) noexcept;
    Shape2D& operator=(Shape2D&& other) noexcept;

    // The area inside one closed outline, wound either way (the last point joins the first).
    static Shape2D Polygon(std::span<const Vector2> outline);
    // Outlines combined even-odd: an outline inside another cuts a hole in it.
    static Shape2D FromPaths(const std::vector<std::vector<Vector2>>& paths);
    static Shape2D Rectangle(Vector2 center, Vector2 size);
    // The area covered by either shape.
    static Shape2D Union(const Shape2D& a, const Shape2D& b);
    void UnionWith(const Shape2D& other);
    // Every point moved by the x and y of m (z taken as 0).
    Shape2D Transformed(const Matrix4x4& m) const;

    bool empty() const;
    float area() const;
    // Inside, or on the boundary.
    bool OverlapPoint(Vector2 point) const;
    // The nearest point of the boundary (outer outlines and holes), also for points inside.
    Vector2 ClosestPoint(Vector2 point) const;
    float DistanceToBoundary(Vector2 point) const;
    Rect bounds() const;
    int polygonCount() const;
    // Every ring: each polygon's outline, then its holes.
    std::vector<std::vector<Vector2>> rings() const;

private:
    struct Geometry;
    explicit Shape2D(std::unique_ptr<Geometry> g);
    std::unique_ptr<Geometry> g_;
};

}  // namespace engine
