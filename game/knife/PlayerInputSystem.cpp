/*
 * Turns the frame's touches into aiming callbacks and camera movement. With one finger, a touch
 * that begins while the knife is stuck sets isKnifeControlsActive, and the held and released steps
 * do nothing without that flag. With two fingers the aim is dropped, and the camera zooms and pans
 * relative to values captured when the second finger came down. Screen points pass through W
 * first, so swipes are measured in world units. A required swipe changes only the release: it must
 * match the stored target before a throw goes out.
 */
#include "game/knife/PlayerInputSystem.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Extensions.h"
#include "game/knife/CameraController.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {
Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}
}  // namespace

void PlayerInputSystem::Update() {
    // The interface blocks only touches that are not already aiming, so a swipe may pass over a
    // button. While input is blocked, the cancel goes out every frame.
    if (!IsActive || (PointerOverUserInterface() && !isKnifeControlsActive)) {
        swipeInitialized = false;
        OnInputCancel(XY(W(swipeStartPos)), XY(W(Vector2::zero())));
        return;
    }
    const int count = engine::Input::touchCount();
    if (count == 1)
        OneTouch(engine::Input::GetTouch(0));
    else if (count >= 2)
        TwoTouches(engine::Input::GetTouch(0), engine::Input::GetTouch(1));
}

bool PlayerInputSystem::PointerOverUserInterface() const {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    const int pointer = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).fingerId : -1;
    return events->IsPointerOverGameObject(pointer);
}

Vector3 PlayerInputSystem::W(Vector2 screenPoint) const {
    const Vector3 screen(screenPoint.x, screenPoint.y, 0.0f);
    // The injected camera controller comes first, then the main camera. With neither, the pixel
    // coordinates are returned unchanged.
    if (const CameraController* camera = cameraController.get())
        return camera->ScreenToWorldZeroPlane(screen);
    if (const engine::Camera* camera = engine::Camera::main())
        return Extensions::ScreenToWorldZeroPlane(*camera, screen);
    return screen;
}

Vector2 PlayerInputSystem::SwipeStart() const {
    const Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    const Vector3 p = knife ? knife->transform()->position() : Vector3::zero();
    // The offset is fixed when the touch begins and added to the knife's present position. A
    // finger put down 2 to the right of a knife at x = 5 starts the swipe at 7; if the knife moves
    // to 6, the start becomes 8.
    return {p.x + swipeStartDelta.x, p.y + swipeStartDelta.y};
}

// ---- one finger ----

void PlayerInputSystem::OneTouch(const engine::Touch& touch) {
    // Lifting one of two fingers ends the pan, which resumes only after a second finger comes down
    // again.
    swipeInitialized = false;
    if (CameraController* camera = cameraController.get()) camera->ResetZoom = false;
    switch (touch.phase) {
        case TouchPhase::Began:
            TouchBegan(touch);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            TouchHeld(touch);
            OnInputDown();
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            TouchReleased(touch);
            // This cancel also follows a release that TouchReleased has just reported with
            // OnInputEnd, so handlers must accept a cancel after an end.
            OnInputCancel(XY(W(swipeStartPos)), XY(W(touch.position)));
            break;
    }
}

void PlayerInputSystem::TouchBegan(const engine::Touch& touch) {
    inputStartTime = static_cast<float>(engine::Time::time);
    // Stored even when the knife is not stuck, because the cancel on release converts this point
    // in either case.
    swipeStartPos = touch.position;
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    if (!knife || !knife->IsStucked()) return;
    const Vector3 s = W(swipeStartPos);
    swipeStartDelta = s - knife->transform()->position();
    OnInputStart(XY(s), XY(s));
    isKnifeControlsActive = true;
    if (CameraController* camera = cameraController.get()) camera->FollowToTarget = false;
}

void PlayerInputSystem::TouchHeld(const engine::Touch& touch) {
    if (!isKnifeControlsActive) return;
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    // The knife can disappear during the swipe; the aim then ends with a cancel rather than a
    // throw.
    if (!knife) {
        isKnifeControlsActive = false;
        OnInputCancel(XY(W(swipeStartPos)), XY(W(touch.position)));
        return;
    }
    const Vector3 end = W(touch.position);
    // Both points are converted with the present camera. The camera is given this finger movement,
    // while the aim callback gets the start that travels with the knife.
    const Vector3 offset = end - W(swipeStartPos);
    OnInputProgress(SwipeStart(), XY(end));
    if (CameraController* camera = cameraController.get()) {
        camera->ApplyOffset(offset, inputStartTime);
        camera->PrepareFramingDirection(offset);
    }
}

void PlayerInputSystem::TouchReleased(const engine::Touch& touch) {
    if (!isKnifeControlsActive) return;
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    if (!knife) {
        isKnifeControlsActive = false;
        OnInputCancel(XY(W(swipeStartPos)), XY(W(touch.position)));
        return;
    }
    // Cleared before the callbacks below, so a handler that asks IsKnifeControlsActive gets false.
    isKnifeControlsActive = false;
    const Vector2 start = SwipeStart();
    const Vector2 end = XY(W(touch.position));
    if (!isTargetInputRequired) {
        OnInputEnd(start, end);
    } else if (InputRestrictionSatisfied(start, end)) {
        // The restriction is lifted before the throw is reported, and the stored target is passed
        // on instead of the finger's points, so an accepted swipe gives exactly the required one.
        // A miss is cancelled and leaves the restriction in place for another try.
        isTargetInputRequired = false;
        OnInputRestrictionDisabled();
        OnInputEnd(targetInputStart, targetInputEnd);
    } else {
        OnInputCancel(start, end);
    }
    if (CameraController* camera = cameraController.get()) {
        camera->FollowToTarget = true;
        camera->UpdateFramingDirection();
    }
}

// ---- two fingers ----

void PlayerInputSystem::TwoTouches(const engine::Touch& t0, const engine::Touch& t1) {
    isKnifeControlsActive = false;
    OnInputCancel(XY(W(swipeStartPos)), XY(W(t1.position)));
    const Vector2 mid = (t0.position + t1.position) / 2.0f;
    CameraController* camera = cameraController.get();
    if (!camera) return;
    if (t1.phase == TouchPhase::Began) {
        // From here the field holds the midpoint between the fingers, as the anchor of the pan.
        swipeStartPos = mid;
        targetCameraZoom = startZoom = camera->Zoom();
        startZoomDelta = Vector2::Distance(t0.position, t1.position);
        // The pan needs camera controls both now and in the later frames; if they are off at this
        // moment, the gesture only zooms.
        if (camera->IsControlsActive) {
            swipeInitialized = true;
            const engine::GameObject* virtualTarget = camera->VirtualTarget();
            cameraStartPosition =
                virtualTarget ? XY(virtualTarget->transform()->position()) : Vector2::zero();
        }
        return;
    }
    const float d = Vector2::Distance(t0.position, t1.position);
    // Fingers that started or meet at one point ask for no change.
    targetCameraZoom = camera->PinchZoom(startZoom, startZoomDelta, d);
    const float zoom = camera->Zoom();
    // Covers part of the remaining gap each frame: with dt = 0.02 the factor is 0.1, so a zoom of
    // 10 with a target of 6 is set to 9.6.
    camera->SetZoom(zoom + (targetCameraZoom - zoom) * engine::Time::deltaTime * CAMERA_SMOOTH_RATIO);
    if (camera->Zoom() == camera->MinZoom || camera->Zoom() == camera->MaxZoom) {
        // The pinch re-anchors at a limit, so pinching back acts at once.
        startZoomDelta = d;
        startZoom = camera->Zoom();
    }
    if (camera->IsControlsActive && swipeInitialized) {
        // Start minus current moves the camera against the drag.
        const Vector3 p = W(swipeStartPos) - W(mid);
        camera->SetPosition(Vector3(p.x + cameraStartPosition.x, p.y + cameraStartPosition.y, 0.0f));
    }
}

// ---- required swipe ----

void PlayerInputSystem::SetInputRestriction(Vector2 targetInput) {
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    if (!knife || !knife->rigidbody) return;
    // The target is fixed in world space at this moment: a centre of mass at (3, 1) and an input
    // of (2, 4) require a swipe from near (3, 1) to near (5, 5).
    const Vector2 start = XY(knife->rigidbody->worldCenterOfMass());
    targetInputStart = start;
    targetInputEnd = start + targetInput;
    isTargetInputRequired = true;
    OnInputRestrictionEnabled(targetInputStart, targetInputEnd);
}

bool PlayerInputSystem::InputRestrictionSatisfied(Vector2 startPosition, Vector2 endPosition) {
    // Each end may miss by up to one world unit: an offset of (0.6, 0.6) gives 0.72 and passes,
    // while (0.8, 0.8) gives 1.28 and fails.
    return (startPosition - targetInputStart).sqrMagnitude() <= TARGET_INPUT_SQR_THRESH &&
           (endPosition - targetInputEnd).sqrMagnitude() <= TARGET_INPUT_SQR_THRESH;
}

void PlayerInputSystem::Reflect(engine::TypeBuilder<PlayerInputSystem>& t) {
    t.Base<BaseInputSystem>()
        .Inject("cameraController", &PlayerInputSystem::cameraController)
        .Inject("knifeController", &PlayerInputSystem::knifeController);
}

REFLECT_TYPE(PlayerInputSystem);
