#pragma once
// Replaces a camera's culling volume by a fixed box around it, for scenes drawn with the
// world-bending shader (whose bent geometry the camera's own frustum would cut off). Set
// each frame just before the cull, after the camera has moved.
#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Component.h"

class WarplineCameraOrthoCullingFrustrim : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    float cullDistance = 100.0f;  // half size of the box

    // A box of half size cullDistance across, cullDistance deep, centred on the camera.
    static engine::Matrix4x4 CullingMatrix(const engine::Camera& camera, float cullDistance);
    // Sets the camera's culling matrix now (called before each cull).
    void ApplyCulling();

    static void Reflect(engine::TypeBuilder<WarplineCameraOrthoCullingFrustrim>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
