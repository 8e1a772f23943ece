#pragma once
// A visible wheel that follows its physics wheel each frame, turned by a fixed correction.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/WheelCollider.h"
#include "engine/runtime/Component.h"

class WheelTransform : public engine::Behaviour {
public:
    engine::Ref<engine::WheelCollider> wheelCollider;
    engine::Vector3 rotationCorrection;  // Euler degrees, in the wheel's local frame
    engine::Vector3 offset;              // world offset from the physics wheel

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<WheelTransform>& t);

private:
    engine::Transform* ownTransform_ = nullptr;
};
