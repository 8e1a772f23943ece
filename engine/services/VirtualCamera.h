#pragma once
// VirtualCamera: one way of looking at the scene. It owns no camera: each frame the brain
// (CameraBrain) runs the pipeline of its live virtual camera and copies the result into
// the real camera. The pipeline:
//   Body      a FramingBody on this object follows `follow`; without one the camera stays
//             where its transform is
//   Aim       the camera keeps its transform's rotation
//   Noise     a CameraNoise on this object shakes the position
//   Finalize
// After each stage the enabled CameraExtensions on this object are called with the state.
// The transform follows the body's raw position, corrections (shakes, confiners) not included.
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"
#include "engine/services/CameraState.h"

namespace engine {

class CameraExtension;

class VirtualCamera : public Behaviour {
public:
    // Of the enabled virtual cameras the brain shows the one with the highest priority.
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    Transform* follow() const { return follow_.get(); }
    void SetFollow(Transform* target) { follow_ = Ref<Transform>(target); }

    const LensSettings& lens() const { return lens_; }
    float fieldOfView() const { return lens_.fieldOfView; }
    // Vertical degrees, kept within 0.01..179; a value that is not a finite number is ignored.
    void SetFieldOfView(float degrees);

    // The state of the last pipeline run.
    const CameraState& state() const { return state_; }
    // Runs the pipeline for an output of `aspect` (width / height). `fresh`: the camera has
    // just gone live, so it takes its place at once instead of damping toward it.
    void UpdateCameraState(float aspect, float deltaTime, bool fresh);

    // Enabled virtual cameras on active objects, in the order they were enabled.
    static const std::vector<VirtualCamera*>& activeCameras();
    // The highest priority among them; of equals the one enabled last; null when none.
    static VirtualCamera* HighestPriority();

    static void Reflect(TypeBuilder<VirtualCamera>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunBody(float deltaTime, bool fresh);
    void RunNoise(float deltaTime);
    void CallExtensions(CameraStage stage, float deltaTime);

    int priority_ = 10;
    Ref<Transform> follow_;
    LensSettings lens_;
    CameraState state_;
    bool hasState_ = false;
    std::vector<CameraExtension*> extensions_;  // reused each run
};

}  // namespace engine
