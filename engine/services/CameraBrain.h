#pragma once
// CameraBrain: sits on the scene camera and drives it from the live virtual camera, the
// enabled one of highest priority (of equals, the one enabled last). Each LateUpdate it
// runs that camera's pipeline and copies the final position, orientation and lens into
// the real Camera. A camera that has just gone live takes its place at once. While the
// brain is disabled the camera stays where it is.
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Component.h"
#include "engine/services/CameraState.h"
#include "engine/services/VirtualCamera.h"

namespace engine {

class CameraBrain : public Behaviour {
public:
    Camera* outputCamera() const { return GetComponent<Camera>(); }
    // The virtual camera shown in the last update; null before the first or when none.
    VirtualCamera* activeVirtualCamera() const { return live_.get(); }
    // The state copied into the camera in the last update.
    const CameraState& currentState() const { return state_; }

    // One update with deltaTime seconds (LateUpdate calls it with the frame's time).
    void ManualUpdate(float deltaTime);

    void LateUpdate() override;

    static void Reflect(TypeBuilder<CameraBrain>& t) { t.Base<Behaviour>(); }

protected:
    void OnEnable() override { live_ = Ref<VirtualCamera>(); }

private:
    void Apply(Camera& camera, const CameraState& state) const;

    Ref<VirtualCamera> live_;
    CameraState state_;
};

}  // namespace engine
