#pragma once
// Lets the player look around by holding an on-screen button and dragging one finger: the
// drag, on the plane z = 0, becomes the camera's aiming offset.
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Component.h"
#include "game/knife/CameraController.h"
#include "game/ui/controls/HoldableButton.h"

class CameraButtonsControls : public engine::Behaviour {
public:
    engine::Ref<HoldableButton> lookButton;
    engine::Ref<CameraController> cameraController;  // injected

    bool ControlsIsActive() const { return controlsIsActive; }

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<CameraButtonsControls>& t);

private:
    void HandleDown(engine::Vector2 screenPosition);

    engine::Vector2 inputStartPos;
    bool controlsIsActive = false;
};
