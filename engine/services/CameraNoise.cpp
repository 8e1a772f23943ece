/*
 * Turns accumulated noise time into one sine per axis and adds the result to the camera's position
 * correction. The offset is built in camera axes, so the raw orientation must be set before
 * MutateCameraState turns it into world space.
 */
#include "engine/services/CameraNoise.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

REFLECT_TYPE(CameraNoise);

void CameraNoise::Reflect(TypeBuilder<CameraNoise>& t) {
    t.Base<Component>()
        .Field("amplitudeGain", &CameraNoise::amplitudeGain_)
        .Field("frequencyGain", &CameraNoise::frequencyGain_)
        .Field("amplitude", &CameraNoise::amplitude_)
        .Field("frequency", &CameraNoise::frequency_);
}

Vector3 CameraNoise::CurrentOffset() const {
    constexpr float kTau = 2.0f * Mathf::PI;
    // Phase shifts keep the axes from swinging in step, which would read as a diagonal line.
    return Vector3(amplitude_.x * std::sin(kTau * frequency_.x * time_),
                   amplitude_.y * std::sin(kTau * frequency_.y * time_ + 2.1f),
                   amplitude_.z * std::sin(kTau * frequency_.z * time_ + 4.2f)) *
           amplitudeGain_;
}

void CameraNoise::MutateCameraState(CameraState& state, float deltaTime) {
    // Scaling each step rather than the whole time lets the frequency gain change without a jump
    // in phase.
    time_ += deltaTime * frequencyGain_;
    state.positionCorrection += state.rawOrientation * CurrentOffset();
}

}  // namespace engine
