/*
 * Builds a Bullet sphere from radius and scale, leaving the centre to shapeCenter, and hashes the
 * collider's own fields.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

REFLECT_TYPE(SphereCollider);

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>().Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vector3 scale) const {
    const float s = std::max({scale.x, scale.y, scale.z});
    // Radius -0.5 at scale (1, 2, 3) gives 1.5; radius 0 gives 1e-4.
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * s, 1e-4f));
}

size_t SphereCollider::ShapeHash() const {
    size_t h = 2;
    // Includes the centre, which CreateShape ignores, but not the scale.
    for (float v : {center_.x, center_.y, center_.z, radius_}) h = HashCombine(h, v);
    return h;
}

}  // namespace engine
