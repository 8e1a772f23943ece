#pragma once
// The road-map camera rig: drags slide the camera along z, taps click the 3-D buttons under the
// finger (through the camera's curved-world bend), and the camera eases towards its target.
// Touches over the interface are left to it.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class RoadMapControls : public engine::Behaviour {
public:
    static constexpr float MAX_STEP = 0.05f;  // real seconds a frame may advance the easing

    engine::Event<> InputStarted;  // a touch gesture began

    engine::Ref<engine::Camera> camera;
    float acceleration = 0.0f;        // how fast the camera closes on its target
    float inputPlaneDistance = 0.0f;  // touches are measured on a plane this far ahead
    float clickThreshold = 0.1f;      // the longest drag (÷ inputPlaneDistance) that is a tap
    float minZpos = 0.0f;
    float maxZpos = 100.0f;
    float focusPlaneZdistance = 15.0f;  // the camera stands this far before its focus
    uint32_t raycastMask = 0xFFFFFFFFu;
    float targetCameraZPos = 0.0f;
    engine::Vector2 startPos;
    engine::Vector2 lastPos;
    bool swipeInitialized = false;
    bool needReInitTouch = false;
    bool IsActive = false;  // the easing runs only while on (the controller turns it on)

    // Target = z - focusPlaneZdistance; with force the camera jumps there.
    void FocusTo(float z, bool force);
    float FocusPosition() const;
    // Camera z = z clamped to minZpos .. maxZpos; x and y stay.
    void SetCamZPos(float z);
    // Where the camera draws the point, in its viewport (bend included).
    engine::Vector2 WorldPointToViewPoint(engine::Vector3 worldPoint) const;

    void OnInputStart(engine::Vector2 screenPoint);
    void OnInputUpdate(engine::Vector2 screenPoint);
    void OnInputEnd(engine::Vector2 screenPoint);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<RoadMapControls>& t);

private:
    engine::Vector2 Project(engine::Vector2 screenPoint) const;
    // How far the gesture has come from its start, in units of inputPlaneDistance.
    float Travel(engine::Vector2 projected) const;
    static bool AnyTouchOverInterface();

    engine::Ref<engine::Transform> cameraTransform;  // cached when created
    std::vector<engine::Vector3> tapPath;            // reused by every tap
};
