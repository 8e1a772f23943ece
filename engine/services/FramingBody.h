#pragma once
// FramingBody: the body stage of a virtual camera that follows a target. It places the
// camera `cameraDistance` in front of the target along the camera's forward axis so that
// the target sits at (screenX, screenY) of the screen (fractions; screenY counted from the
// top), and eases toward that place with a damping time per camera axis.
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/services/CameraState.h"

namespace engine {

class FramingBody : public Component {
public:
    float cameraDistance() const { return cameraDistance_; }
    void SetCameraDistance(float distance) { cameraDistance_ = distance; }
    float screenX() const { return screenX_; }
    void SetScreenX(float x) { screenX_ = x; }
    float screenY() const { return screenY_; }
    void SetScreenY(float y) { screenY_ = y; }
    // Seconds to cover 99% of the way along the camera's x, y and z; 0 follows at once.
    Vector3 damping() const { return damping_; }
    void SetDamping(Vector3 seconds) { damping_ = seconds; }

    // Where the camera goes to frame `target` with this lens and orientation, undamped.
    Vector3 DesiredPosition(Vector3 target, Quaternion orientation, const LensSettings& lens) const;
    // Moves state.rawPosition from `previous` toward the desired place; with no previous
    // position (`hasPrevious` false) it goes there at once.
    void MutateCameraState(CameraState& state, Vector3 target, Vector3 previous, bool hasPrevious,
                           float deltaTime) const;

    // The part of a gap that a damping time of `seconds` closes in deltaTime.
    static float DampFraction(float seconds, float deltaTime);

    static void Reflect(TypeBuilder<FramingBody>& t);

private:
    float cameraDistance_ = 10.0f;
    float screenX_ = 0.5f;
    float screenY_ = 0.5f;
    Vector3 damping_ = Vector3::zero();
};

}  // namespace engine
