/*
 * Builds Bullet capsules from a centre, radius, height and axis, and fingerprints those fields so
 * that a change leads to a new shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

REFLECT_TYPE(CapsuleCollider);

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

// With radius 0.5, height 2 and unit scale the straight part is 1; a height of 0.6 is raised to
// the diameter and leaves 0, a sphere.
std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vector3 scale) const {
    const int axis = std::clamp(direction_, 0, 2);
    // Bullet's capsules are round, so the larger scale across the axis wins: for axis 1, that of z
    // or x.
    const float radiusScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = std::max(std::fabs(radius_) * radiusScale, 1e-4f);
    // Bullet's height is the straight part between the caps.
    const float straight = std::max(std::fabs(height_) * scale[axis], 2.0f * r) - 2.0f * r;
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

size_t CapsuleCollider::ShapeHash() const {
    size_t h = 3;
    for (float v : {center_.x, center_.y, center_.z, radius_, height_, static_cast<float>(direction_)})
        h = HashCombine(h, v);
    return h;
}

}  // namespace engine
