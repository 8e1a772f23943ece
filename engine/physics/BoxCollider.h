#pragma once
// BoxCollider: a box of `size` around `center` in the object's local space.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }

    static void Reflect(TypeBuilder<BoxCollider>& t);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
    size_t ShapeHash() const override;
    Vector3 shapeCenter() const override { return center_; }

private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
