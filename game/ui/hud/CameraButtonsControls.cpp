/*
 * Turns a press on the look button into a camera drag. HandleDown records the starting point and
 * arms the drag; Update then feeds the camera the total offset from that point each frame until
 * the touch count is no longer one.
 */
#include "game/ui/hud/CameraButtonsControls.h"

#include "engine/input/Input.h"
#include "game/core/DIContainer.h"

REFLECT_TYPE(CameraButtonsControls);

void CameraButtonsControls::Reflect(engine::TypeBuilder<CameraButtonsControls>& t) {
    t.Base<engine::Behaviour>()
        .Field("lookButton", &CameraButtonsControls::lookButton)
        .Inject("cameraController", &CameraButtonsControls::cameraController);
}

void CameraButtonsControls::Awake() {
    if (lookButton) lookButton->Down.Subscribe(this, &CameraButtonsControls::HandleDown);
}

void CameraButtonsControls::HandleDown(engine::Vector2 screenPosition) {
    inputStartPos = screenPosition;
    controlsIsActive = true;
}

void CameraButtonsControls::Update() {
    if (!controlsIsActive) return;
    // Lifting the finger or adding a second one ends the drag, and only a new press on the button
    // arms it again.
    if (engine::Input::touchCount() != 1) {
        controlsIsActive = false;
        return;
    }
    if (!cameraController) return;
    // The start is kept in screen coordinates and projected anew each frame, so both points are
    // measured with the camera as it stands now, even if it has moved since the press.
    const engine::Vector3 offset =
        cameraController->ScreenToWorldZeroPlane(engine::Input::GetTouch(0).position) -
        cameraController->ScreenToWorldZeroPlane(inputStartPos);
    // Start time 0: the offset and zoom-out apply in full once the game is zoomDelay old.
    cameraController->ApplyOffset(offset, 0.0f);
}
