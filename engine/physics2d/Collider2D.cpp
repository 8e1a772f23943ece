/*
 * Answers point and bounds queries from one cached world shape, rebuilt on demand. A query goes
 * through worldShape(), which hashes the subclass's fields, the transform's version and the offset
 * into a key and compares it with the key of the cached shape. The setters therefore have nothing
 * to invalidate.
 */
#include "engine/physics2d/Collider2D.h"

#include <functional>

#include "engine/runtime/GameObject.h"

namespace engine {

size_t HashCombine2D(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

size_t HashCombine2D(size_t seed, float value) { return HashCombine2D(seed, std::hash<float>{}(value)); }

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Base<Component>().Field("enabled", &Collider2D::enabled_).Field("offset", &Collider2D::offset_);
}

bool Collider2D::OverlapPoint(Vector2 point) const { return worldShape().OverlapPoint(point); }

Vector2 Collider2D::ClosestPoint(Vector2 point) const { return worldShape().ClosestPoint(point); }

Bounds Collider2D::bounds() const {
    const Rect r = worldShape().bounds();
    const float z = transform()->position().z;
    Bounds b;
    b.SetMinMax(Vector3(r.xMin(), r.yMin(), z), Vector3(r.xMax(), r.yMax(), z));
    return b;
}

const Shape2D& Collider2D::worldShape() const {
    const size_t key = WorldShapeKey();
    // Zero is a possible hash, so worldBuilt_ marks the first build rather than a special key.
    if (!worldBuilt_ || key != worldKey_) {
        world_ = BuildWorldShape();
        worldKey_ = key;
        worldBuilt_ = true;
    }
    return world_;
}

// enabled_ is left out, as it changes neither the shape nor the queries here.
size_t Collider2D::WorldShapeKey() const {
    size_t key = HashCombine2D(ShapeHash(), static_cast<size_t>(transform()->version()));
    key = HashCombine2D(key, offset_.x);
    return HashCombine2D(key, offset_.y);
}

Shape2D Collider2D::BuildWorldShape() const { return LocalShape().Transformed(transform()->localToWorldMatrix()); }

}  // namespace engine
