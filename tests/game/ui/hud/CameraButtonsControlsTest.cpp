// CameraButtonsControls: holding the look button and dragging one finger aims the view.
#include "game/ui/hud/CameraButtonsControls.h"

#include "engine/input/ScriptedInput.h"
#include "engine/ui/PointerEventData.h"
#include "tests/game/knife/CameraTestRig.h"

namespace {

using engine::Vector2;

class CameraButtonsControlsTest : public CameraTestRig {
protected:
    // The look button is assigned while the controls are inactive, so it is already there when
    // they wake. The camera controller is assigned only after activation.
    void SetUp() override {
        CameraTestRig::SetUp();
        controller->Init(Settings(), CameraMode::Default);
        controller->UseOffset = true;
        controller->zoomDelay = 0.0f;
        controller->offsetZoomCoef = 0.0f;  // keeps the lens, so drags convert at one scale
        button = engine::GameObject::Create("LookButton")->AddComponent<HoldableButton>();
        engine::GameObject* go = engine::GameObject::Create("CameraButtonsControls");
        go->SetActive(false);
        controls = go->AddComponent<CameraButtonsControls>();
        controls->lookButton = engine::Ref<HoldableButton>(button);
        go->SetActive(true);
        controls->cameraController = engine::Ref<CameraController>(controller);  // no container here
    }
    // Calls the button's handler directly, without going through an event system. The finger
    // itself has to be scripted separately through the touch input.
    void Press(Vector2 at) {
        engine::PointerEventData e;
        e.position = at;
        button->OnPointerDown(e);
    }

    HoldableButton* button = nullptr;
    CameraButtonsControls* controls = nullptr;
    engine::ScriptedInput script;
};

TEST_F(CameraButtonsControlsTest, AHeldDragBecomesTheAimingOffset) {
    Frames(70);  // past zoomDelay of game time, so the offset applies in full
    Press({540, 300});
    EXPECT_TRUE(controls->ControlsIsActive());
    // The touch begins in one frame and moves in the next, because a drag needs an earlier
    // position to be measured from: 740 - 540 gives 200 pixels.
    script.Next().TouchBegan(0, {540, 300});
    Frame();
    script.Next().TouchMoved(0, {740, 300});
    Frame();
    // Comes to about 0.00462 world units per pixel, so the 200 pixel drag should give an offset of
    // about 0.924 along x.
    const float worldPerPixel = 2.0f * 20.0f * 0.2216947f / 1920.0f;
    EXPECT_NEAR(controller->TargetOffset().x, 200 * worldPerPixel, 1e-3f);
    EXPECT_NEAR(controller->TargetOffset().y, 0.0f, 1e-3f);
}

TEST_F(CameraButtonsControlsTest, ASecondFingerOrNoneEndsIt) {
    Press({540, 300});
    // Both touches arrive in the same frame, so the hold must end before any drag has been turned
    // into an offset.
    script.Next().TouchBegan(0, {540, 300}).TouchBegan(1, {800, 900});
    Frame();
    EXPECT_FALSE(controls->ControlsIsActive());
    EXPECT_NEAR(controller->TargetOffset().magnitude(), 0.0f, 1e-6f);

    // Pressed again to show that a lost hold can be restarted, then ended the other way, with both
    // fingers lifted.
    Press({540, 300});
    script.Next().TouchEnded(0, {540, 300}).TouchEnded(1, {800, 900});
    Frames(2);
    EXPECT_FALSE(controls->ControlsIsActive());
}

}  // namespace
