#pragma once
// SphereCollider: a sphere around `center`; the largest scale axis scales the radius.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

    static void Reflect(TypeBuilder<SphereCollider>& t);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    size_t ShapeHash() const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

}  // namespace engine
