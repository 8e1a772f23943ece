#pragma once
// A fixed steering angle for the physics wheel of its object, set when it is created.
#include "engine/core/Object.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/Component.h"

class WheelColliderRotation : public engine::Behaviour {
public:
    float angle = 0.0f;  // degrees

    // The physics wheel of this object, looked up on first use and kept.
    engine::WheelCollider* WheelCollider();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<WheelColliderRotation>& t);

private:
    engine::Ref<engine::WheelCollider> wheel_;
    bool looked_ = false;
};
