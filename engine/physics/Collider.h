#pragma once
// Collider: the base of every 3D collision shape. A collider belongs to the nearest
// body on its object or above it; with no body it is static. Each collider keeps its
// own object's layer, read at every step. Changes to size, enabled and trigger flags
// take effect at the next step; the transform's scale applies to the shape.
#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

class btCollisionShape;

namespace engine {

class RigidBody;
struct ColliderState;
struct RaycastHit;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A disabled collider leaves the simulation at once, without exit callbacks.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Triggers report overlaps and never push.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    RigidBody* attachedRigidbody() const;
    // World-space box around the shape.
    Bounds bounds() const;
    // The point of the shape nearest to position; position itself when it is inside
    // (the surface point for meshes that are not convex).
    Vector3 ClosestPoint(Vector3 position) const;
    // This collider alone, ignoring layers and other colliders.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    static void Reflect(TypeBuilder<Collider>& t);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;

    // The Bullet shape for these parameters at this world scale, centred on the shape's
    // origin (the offset comes from shapeCenter).
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
    // A fingerprint of the shape parameters; a change rebuilds the shape at the next step.
    virtual size_t ShapeHash() const = 0;
    // Where the shape sits in the object's local space.
    virtual Vector3 shapeCenter() const { return Vector3::zero(); }

private:
    friend struct PhysicsAccess;

    bool enabled_ = true;
    bool isTrigger_ = false;
    std::unique_ptr<ColliderState> state_;
};

// Combines a value into a shape fingerprint.
size_t HashCombine(size_t seed, float value);

}  // namespace engine
