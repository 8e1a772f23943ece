#pragma once
// Touch input: one finger aims and throws the knife (starting anywhere, only while the knife
// is stuck; the swipe is measured from the knife, so its start travels with the knife), two
// fingers zoom and pan the camera. A required swipe can be imposed for the tutorial.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Touch.h"
#include "game/knife/BaseInputSystem.h"

class CameraController;
class KnifeController;

class PlayerInputSystem : public BaseInputSystem {
public:
    static constexpr float CAMERA_SMOOTH_RATIO = 5.0f;
    static constexpr float TARGET_INPUT_SQR_THRESH = 1.0f;  // squared world distance

    engine::Ref<CameraController> cameraController;  // injected
    engine::Ref<KnifeController> knifeController;    // injected

    void SetInputRestriction(engine::Vector2 targetInput) override;
    bool InputRestrictionSatisfied(engine::Vector2 startPosition, engine::Vector2 endPosition) override;
    bool IsTargetInputRequired() const { return isTargetInputRequired; }
    bool IsKnifeControlsActive() const { return isKnifeControlsActive; }

    void Update() override;

    static void Reflect(engine::TypeBuilder<PlayerInputSystem>& t);

private:
    void OneTouch(const engine::Touch& touch);
    void TouchBegan(const engine::Touch& touch);
    void TouchHeld(const engine::Touch& touch);
    void TouchReleased(const engine::Touch& touch);
    void TwoTouches(const engine::Touch& t0, const engine::Touch& t1);
    bool PointerOverUserInterface() const;
    // Where the camera's ray through a screen point meets the plane z = 0.
    engine::Vector3 W(engine::Vector2 screenPoint) const;
    // The swipe start as it travels with the knife.
    engine::Vector2 SwipeStart() const;

    engine::Vector2 swipeStartPos;
    engine::Vector3 swipeStartDelta;
    bool isKnifeControlsActive = false;
    engine::Vector2 cameraStartPosition;
    float startZoom = 0.0f;
    float startZoomDelta = 0.0f;
    float targetCameraZoom = 0.0f;
    bool swipeInitialized = false;
    float inputStartTime = 0.0f;
    engine::Vector2 targetInputStart;
    engine::Vector2 targetInputEnd;
    bool isTargetInputRequired = false;
};
