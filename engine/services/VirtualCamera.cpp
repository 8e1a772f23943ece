/*
 * Runs one camera's pipeline and keeps the list of enabled cameras from which the highest priority
 * is picked. UpdateCameraState prepares the state, lets the body place the camera, then runs noise
 * and the extensions stage by stage. The state's raw position is written back to the transform,
 * where the next update reads it as the starting point for damping.
 */
#include "engine/services/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/services/CameraExtension.h"
#include "engine/services/CameraNoise.h"
#include "engine/services/FramingBody.h"

namespace engine {

REFLECT_TYPE(VirtualCamera);

void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
    t.Base<Behaviour>()
        .Field("priority", &VirtualCamera::priority_)
        .Field("follow", &VirtualCamera::follow_)
        .Field("lens", &VirtualCamera::lens_);
}

namespace {

std::vector<VirtualCamera*>& Registry() {
    static auto* cameras = [] {
        // The list itself is never freed, so a camera disabled while the process exits can still
        // reach it.
        auto* list = new std::vector<VirtualCamera*>();
        World::AddResetHook([list] { list->clear(); });
        return list;
    }();
    return *cameras;
}

}  // namespace

// This is the live list: enabling or disabling a camera while looping over it invalidates the
// loop.
const std::vector<VirtualCamera*>& VirtualCamera::activeCameras() {
    return Registry();
}

VirtualCamera* VirtualCamera::HighestPriority() {
    VirtualCamera* best = nullptr;
    // >= so that of equal priorities the one enabled last wins.
    for (VirtualCamera* camera : Registry())
        if (!best || camera->priority_ >= best->priority_) best = camera;
    return best;
}

void VirtualCamera::OnEnable() {
    // Makes the next update place the camera at once instead of easing from where it stood when
    // disabled.
    hasState_ = false;
    auto& list = Registry();
    // Removing first prevents duplicates and moves the camera to the end, which decides ties in
    // HighestPriority.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    list.push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void VirtualCamera::SetFieldOfView(float degrees) {
    // Clamping would let NaN through, so values that are not finite leave the lens unchanged.
    if (!std::isfinite(degrees)) return;
    lens_.fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void VirtualCamera::UpdateCameraState(float aspect, float deltaTime, bool fresh) {
    // Lens and orientation must be set before the body stage, which frames with them. The
    // corrections restart from zero because later stages add to them and would otherwise pile up
    // over frames.
    state_.lens = lens_;
    state_.lens.aspect = aspect > 0.0f ? aspect : 1.0f;
    state_.positionCorrection = Vector3::zero();
    state_.orientationCorrection = Quaternion::identity();
    state_.rawOrientation = transform()->rotation();

    RunBody(deltaTime, fresh || !hasState_);
    CallExtensions(CameraStage::Body, deltaTime);
    CallExtensions(CameraStage::Aim, deltaTime);
    RunNoise(deltaTime);
    CallExtensions(CameraStage::Noise, deltaTime);
    CallExtensions(CameraStage::Finalize, deltaTime);

    hasState_ = true;
    // Corrections stay out of the transform; otherwise the next damping step would start from a
    // shaken or confined position.
    transform()->SetPosition(state_.rawPosition);
}

void VirtualCamera::RunBody(float deltaTime, bool fresh) {
    const Vector3 previous = transform()->position();
    state_.rawPosition = previous;
    const FramingBody* body = GetComponent<FramingBody>();
    if (body && follow_) {
        body->MutateCameraState(state_, follow_->position(), previous, !fresh, deltaTime);
        return;
    }
    state_.referenceLookAt =
        follow_ ? follow_->position() : previous + state_.rawOrientation * Vector3::forward();
}

void VirtualCamera::RunNoise(float deltaTime) {
    if (CameraNoise* noise = GetComponent<CameraNoise>()) noise->MutateCameraState(state_, deltaTime);
}

void VirtualCamera::CallExtensions(CameraStage stage, float deltaTime) {
    // Collected again for each stage, so an extension added or removed during one stage is
    // accounted for in the next.
    extensions_.clear();
    gameObject()->GetComponents(extensions_);
    for (CameraExtension* extension : extensions_)
        if (extension->isActiveAndEnabled())
            extension->PostPipelineStageCallback(*this, stage, state_, deltaTime);
}

}  // namespace engine
