/*
 * Keeps a list of closed paths and hands them, shifted by the offset, to Shape2D for even-odd
 * combining; a hash over their points tells the base class when to rebuild.
 */
#include "engine/physics2d/PolygonCollider2D.h"

namespace engine {

REFLECT_TYPE(PolygonCollider2D);

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.Base<Collider2D>().Field("paths", &PolygonCollider2D::paths_);
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    // Gaps become empty paths: setting index 2 on an empty list leaves 0 and 1 empty, and they add
    // no area.
    if (static_cast<size_t>(index) >= paths_.size()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
}

const std::vector<Vector2>& PolygonCollider2D::points() const {
    static const std::vector<Vector2> none;
    return paths_.empty() ? none : paths_.front();
}

Shape2D PolygonCollider2D::LocalShape() const {
    std::vector<std::vector<Vector2>> moved = paths_;
    for (auto& path : moved)
        for (Vector2& p : path) p += offset();
    return Shape2D::FromPaths(moved);
}

size_t PolygonCollider2D::ShapeHash() const {
    size_t h = 12;
    for (const auto& path : paths_) {
        // Hashing the point count tells one path of six points from two paths of three with the
        // same points.
        h = HashCombine2D(h, path.size());
        for (Vector2 p : path) h = HashCombine2D(HashCombine2D(h, p.x), p.y);
    }
    return h;
}

}  // namespace engine
