/*
 * Finds the physics wheel of its object and gives it a fixed steering angle on waking.
 */
#include "game/world/mobs/wheeled/WheelColliderRotation.h"

#include "engine/runtime/GameObject.h"

engine::WheelCollider* WheelColliderRotation::WheelCollider() {
    // The flag also remembers a failed search, so a missing wheel is not looked up again.
    if (!looked_) {
        wheel_ = gameObject()->GetComponent<engine::WheelCollider>();
        looked_ = true;
    }
    return wheel_.get();
}

void WheelColliderRotation::Awake() {
    if (engine::WheelCollider* wheel = WheelCollider()) wheel->steerAngle = angle;
}

void WheelColliderRotation::Reflect(engine::TypeBuilder<WheelColliderRotation>& t) {
    t.Base<engine::Behaviour>().Field("angle", &WheelColliderRotation::angle);
}

REFLECT_TYPE(WheelColliderRotation);
