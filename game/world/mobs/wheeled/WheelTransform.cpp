/*
 * Copies the world pose of a physics wheel to its own transform every frame, adding the offset and
 * correction.
 */
#include "game/world/mobs/wheeled/WheelTransform.h"

#include "engine/core/Quaternion.h"
#include "engine/runtime/Transform.h"

void WheelTransform::Awake() {
    ownTransform_ = transform();
}

void WheelTransform::Update() {
    engine::WheelCollider* wheel = wheelCollider.get();
    if (!wheel || !ownTransform_) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    ownTransform_->SetPosition(position + offset);
    // Multiplied on the right, the correction turns about the wheel's own axes; in the other order
    // it would turn about the world axes.
    ownTransform_->SetRotation(rotation * engine::Quaternion::Euler(rotationCorrection));
}

void WheelTransform::Reflect(engine::TypeBuilder<WheelTransform>& t) {
    t.Base<engine::Behaviour>()
        .Field("wheelCollider", &WheelTransform::wheelCollider)
        .Field("rotationCorrection", &WheelTransform::rotationCorrection)
        .Field("offset", &WheelTransform::offset);
}

REFLECT_TYPE(WheelTransform);
