/*
 * Each update picks the highest-priority virtual camera, runs its pipeline and copies the
 * resulting pose and lens into the real camera.
 */
#include "engine/services/CameraBrain.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace engine {

REFLECT_TYPE(CameraBrain);

void CameraBrain::LateUpdate() {
    ManualUpdate(Time::deltaTime);
}

void CameraBrain::ManualUpdate(float deltaTime) {
    Camera* camera = outputCamera();
    VirtualCamera* next = VirtualCamera::HighestPriority();
    const bool fresh = next != live_.get();
    // Stored before the early return, so after an update with no virtual camera the next one
    // counts as fresh. OnEnable clears it for the same effect.
    live_ = Ref<VirtualCamera>(next);
    if (!camera || !next) return;
    next->UpdateCameraState(camera->aspect(), deltaTime, fresh);
    state_ = next->state();
    Apply(*camera, state_);
}

void CameraBrain::Apply(Camera& camera, const CameraState& state) const {
    camera.transform()->SetPositionAndRotation(state.finalPosition(), state.finalOrientation());
    camera.SetFieldOfView(state.lens.fieldOfView);
    camera.SetNearClipPlane(state.lens.nearClipPlane);
    camera.SetFarClipPlane(state.lens.farClipPlane);
}

}  // namespace engine
