#pragma once
// CameraState: what a virtual camera computes each frame and the brain hands to the real
// camera, with the lens it looks through and the stages of the pipeline that build it.
#include "engine/core/Quaternion.h"
#include "engine/core/Reflection.h"
#include "engine/core/Vector3.h"

namespace engine {

// The pipeline stages, in the order they run; extensions are called after each.
enum class CameraStage : int { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };

struct LensSettings {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float aspect = 1.0f;  // width / height of the output camera; filled in by the brain

    static void Reflect(TypeBuilder<LensSettings>& t);
};

struct CameraState {
    LensSettings lens;
    Vector3 rawPosition;  // where the body put the camera
    Quaternion rawOrientation = Quaternion::identity();
    Vector3 referenceLookAt;     // the point the camera frames
    Vector3 positionCorrection;  // added to rawPosition on output
    Quaternion orientationCorrection = Quaternion::identity();

    Vector3 finalPosition() const { return rawPosition + positionCorrection; }
    Quaternion finalOrientation() const { return rawOrientation * orientationCorrection; }
};

}  // namespace engine
