#pragma once
// CameraExtension: a behaviour on a virtual camera's object that the camera calls after
// each stage of its pipeline, so it can add corrections to the state (confiners, shakes).
// Only enabled extensions on active objects are called, in component order.
#include "engine/runtime/Component.h"
#include "engine/services/CameraState.h"

namespace engine {

class VirtualCamera;

class CameraExtension : public Behaviour {
public:
    virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;

    static void Reflect(TypeBuilder<CameraExtension>& t) { t.Base<Behaviour>(); }
};

}  // namespace engine
