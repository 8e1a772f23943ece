#include "engine/services/FramingBody.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

REFLECT_TYPE(FramingBody);

void FramingBody::Reflect(TypeBuilder<FramingBody>& t) {
    t.Base<Component>()
        .Field("cameraDistance", &FramingBody::cameraDistance_)
        .Field("screenX", &FramingBody::screenX_)
        .Field("screenY", &FramingBody::screenY_)
        .Field("damping", &FramingBody::damping_);
}

Vector3 FramingBody::DesiredPosition(Vector3 target, Quaternion orientation, const LensSettings& lens) const {
    const float halfHeight = cameraDistance_ * std::tan(lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfWidth = halfHeight * lens.aspect;
    // Where the target sits in camera space: screen fractions mapped onto the view at depth.
    const Vector3 local((screenX_ - 0.5f) * 2.0f * halfWidth, (0.5f - screenY_) * 2.0f * halfHeight,
                        cameraDistance_);
    return target - orientation * local;
}

float FramingBody::DampFraction(float seconds, float deltaTime) {
    if (seconds <= 0.0f) return 1.0f;
    if (deltaTime <= 0.0f) return 0.0f;
    // ln(100): after `seconds` only 1% of the gap is left, whatever the frame rate.
    constexpr float kLn100 = 4.60517019f;
    return 1.0f - std::exp(-kLn100 * deltaTime / seconds);
}

void FramingBody::MutateCameraState(CameraState& state, Vector3 target, Vector3 previous, bool hasPrevious,
                                    float deltaTime) const {
    const Vector3 desired = DesiredPosition(target, state.rawOrientation, state.lens);
    state.referenceLookAt = target;
    if (!hasPrevious) {
        state.rawPosition = desired;
        return;
    }
    // Damp in camera axes, so "x" means sideways on screen whatever the camera's turn.
    const Quaternion inverse = Quaternion::Inverse(state.rawOrientation);
    Vector3 gap = inverse * (desired - previous);
    gap.x *= DampFraction(damping_.x, deltaTime);
    gap.y *= DampFraction(damping_.y, deltaTime);
    gap.z *= DampFraction(damping_.z, deltaTime);
    state.rawPosition = previous + state.rawOrientation * gap;
}

}  // namespace engine
