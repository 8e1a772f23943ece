#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/BulletMath.h"

namespace engine {

REFLECT_TYPE(BoxCollider);

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>().Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vector3 scale) const {
    // Flat boxes are common in a plane game; keep them a sliver thick so Bullet can use them.
    auto half = [](float size, float s) { return std::max(std::fabs(size * s) * 0.5f, 1e-4f); };
    const Vector3 extents(half(size_.x, scale.x), half(size_.y, scale.y), half(size_.z, scale.z));
    return std::make_unique<btBoxShape>(ToBt(extents));
}

size_t BoxCollider::ShapeHash() const {
    size_t h = 1;
    for (float v : {center_.x, center_.y, center_.z, size_.x, size_.y, size_.z}) h = HashCombine(h, v);
    return h;
}

}  // namespace engine
