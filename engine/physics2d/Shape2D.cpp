/*
 * Holds an area as a Boost multi-polygon with double coordinates. Outlines enter through
 * Polygon(), which closes them, winds them and splits self-touching ones; the other builders and
 * the boolean operations work on its results and write into a fresh Geometry. The queries rely on
 * two rules: g_ points at a Geometry even after a move, and a ring repeats its first point at the
 * end.
 */
#include "engine/physics2d/Shape2D.h"

// Boost.Geometry's rescaling policy trips GCC's maybe-uninitialized check once inlined here
// at -O2 and above; the value is always set on the paths that read it.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

namespace bg = boost::geometry;
using Point = bg::model::d2::point_xy<double>;
using Poly = bg::model::polygon<Point>;  // clockwise outlines, closed rings
using MultiPolygon = bg::model::multi_polygon<Poly>;
using Ring = Poly::ring_type;

Point ToPoint(Vector2 v) { return {v.x, v.y}; }
Vector2 ToVector(const Point& p) { return {static_cast<float>(p.x()), static_cast<float>(p.y())}; }

// The point of segment ab nearest to p.
Point NearestOnSegment(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    // t is the projection of p onto ab as a fraction of its length: a = (0,0), b = (4,0) and p =
    // (1,3) give 4 / 16 = 0.25, so the point (1,0). A segment without length takes its start
    // instead of dividing by zero.
    double t = length2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2 : 0.0;
    // A point beyond either end gets that end.
    t = std::clamp(t, 0.0, 1.0);
    return {a.x() + t * dx, a.y() + t * dy};
}

template <class F>
void ForEachRing(const MultiPolygon& mp, F&& f) {
    for (const Poly& poly : mp) {
        f(poly.outer());
        for (const Ring& hole : poly.inners()) f(hole);
    }
}

}  // namespace

struct Shape2D::Geometry {
    MultiPolygon area;
};

Shape2D::Shape2D() : g_(std::make_unique<Geometry>()) {}
Shape2D::Shape2D(std::unique_ptr<Geometry> g) : g_(std::move(g)) {}
Shape2D::~Shape2D() = default;
// Copies are deep, so changing one shape leaves the other as it was.
Shape2D::Shape2D(const Shape2D& other) : g_(std::make_unique<Geometry>(*other.g_)) {}
Shape2D& Shape2D::operator=(const Shape2D& other) {
    if (this != &other) *g_ = *other.g_;
    return *this;
}
// The source gets a new empty Geometry, so it can still be queried or assigned afterwards.
Shape2D::Shape2D(Shape2D&& other) noexcept : g_(std::move(other.g_)) { other.g_ = std::make_unique<Geometry>(); }
Shape2D& Shape2D::operator=(Shape2D&& other) noexcept {
    // The old area passes to the source, which frees it in its own time; moving a shape onto
    // itself changes nothing.
    std::swap(g_, other.g_);
    return *this;
}

Shape2D Shape2D::Polygon(std::span<const Vector2> outline) {
    auto g = std::make_unique<Geometry>();
    // Fewer than three points enclose nothing and give the empty shape.
    if (outline.size() < 3) return Shape2D(std::move(g));
    Poly poly;
    for (Vector2 v : outline) poly.outer().push_back(ToPoint(v));
    bg::correct(poly);  // closes the ring and winds it the way the model expects
    // A union with nothing splits self-touching outlines into proper polygons.
    bg::union_(MultiPolygon{}, poly, g->area);
    return Shape2D(std::move(g));
}

Shape2D Shape2D::FromPaths(const std::vector<std::vector<Vector2>>& paths) {
    Shape2D result;
    for (const auto& path : paths) {
        const Shape2D part = Polygon(path);
        auto g = std::make_unique<Geometry>();
        // Keeps what lies in one of the two areas but not in both: a 4 x 4 square and a 2 x 2
        // square within it leave 16 - 4 = 12, and a third path inside that hole adds area again.
        bg::sym_difference(result.g_->area, part.g_->area, g->area);
        result.g_ = std::move(g);
    }
    return result;
}

Shape2D Shape2D::Rectangle(Vector2 center, Vector2 size) {
    const Vector2 h = size * 0.5f;
    // A size negative in one axis reverses the order of the corners; Polygon() puts the winding
    // right.
    const Vector2 corners[] = {center + Vector2(-h.x, -h.y), center + Vector2(h.x, -h.y), center + Vector2(h.x, h.y),
                               center + Vector2(-h.x, h.y)};
    return Polygon(corners);
}

Shape2D Shape2D::Union(const Shape2D& a, const Shape2D& b) {
    auto g = std::make_unique<Geometry>();
    // The output is separate from both inputs, which lets UnionWith() pass its own shape as a.
    bg::union_(a.g_->area, b.g_->area, g->area);
    return Shape2D(std::move(g));
}

void Shape2D::UnionWith(const Shape2D& other) { *this = Union(*this, other); }

Shape2D Shape2D::Transformed(const Matrix4x4& m) const {
    auto g = std::make_unique<Geometry>(*g_);
    auto move = [&m](Ring& ring) {
        for (Point& p : ring) {
            // Coordinates narrow to float for the matrix, and the z it gives is dropped, so a
            // tilted shape is flattened onto x and y.
            const Vector3 q = m.MultiplyPoint3x4(Vector3(static_cast<float>(p.x()), static_cast<float>(p.y()), 0.0f));
            p = Point(q.x, q.y);
        }
    };
    for (Poly& poly : g->area) {
        move(poly.outer());
        for (Ring& hole : poly.inners()) move(hole);
    }
    bg::correct(g->area);  // a mirroring transform turns the windings round
    return Shape2D(std::move(g));
}

bool Shape2D::empty() const { return g_->area.empty(); }

float Shape2D::area() const { return static_cast<float>(std::fabs(bg::area(g_->area))); }

// covered_by counts the boundary as inside, which Boost's within does not.
bool Shape2D::OverlapPoint(Vector2 point) const { return bg::covered_by(ToPoint(point), g_->area); }

Vector2 Shape2D::ClosestPoint(Vector2 point) const {
    const Point p = ToPoint(point);
    // With no rings to search, the point asked about comes back unchanged.
    Point best = p;
    double bestDistance2 = std::numeric_limits<double>::infinity();
    ForEachRing(g_->area, [&](const Ring& ring) {
        // Rings are closed, so stopping one short of the end still covers the closing edge.
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            const Point q = NearestOnSegment(p, ring[i], ring[i + 1]);
            // Leaves out the square root, which does not alter which point is nearest.
            const double d2 = bg::comparable_distance(p, q);
            if (d2 < bestDistance2) {
                bestDistance2 = d2;
                best = q;
            }
        }
    });
    return ToVector(best);
}

float Shape2D::DistanceToBoundary(Vector2 point) const {
    // ClosestPoint() returns the point itself for an empty shape, which would read here as a
    // distance of zero.
    if (empty()) return std::numeric_limits<float>::infinity();
    return Vector2::Distance(point, ClosestPoint(point));
}

Rect Shape2D::bounds() const {
    if (empty()) return Rect::zero();
    bg::model::box<Point> box;
    bg::envelope(g_->area, box);
    return Rect::MinMaxRect(static_cast<float>(box.min_corner().x()), static_cast<float>(box.min_corner().y()),
                            static_cast<float>(box.max_corner().x()), static_cast<float>(box.max_corner().y()));
}

int Shape2D::polygonCount() const { return static_cast<int>(g_->area.size()); }

std::vector<std::vector<Vector2>> Shape2D::rings() const {
    std::vector<std::vector<Vector2>> out;
    ForEachRing(g_->area, [&](const Ring& ring) {
        auto& path = out.emplace_back();
        // Rings repeat their first point at the end; paths do not.
        for (size_t i = 0; i + 1 < ring.size(); ++i) path.push_back(ToVector(ring[i]));
    });
    return out;
}

}  // namespace engine
