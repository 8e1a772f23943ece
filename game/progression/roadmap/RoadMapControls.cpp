/*
 * Turns touches into a camera target on z and eases the camera towards it. Update follows the last
 * touch in the list from start to end: moves shift the target, while a release close to the start
 * becomes a click. FocusTo writes the same target, so the latest of a drag and a focus request
 * wins. The target itself is not limited; the z range is applied when the camera position is
 * written.
 */
#include "game/progression/roadmap/RoadMapControls.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/PointerClickRaycast.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Extensions.h"
#include "game/ui/tweens/TweenTime.h"

REFLECT_TYPE(RoadMapControls);

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

void RoadMapControls::Reflect(engine::TypeBuilder<RoadMapControls>& t) {
    t.Base<engine::Behaviour>()
        .Field("camera", &RoadMapControls::camera)
        .Field("acceleration", &RoadMapControls::acceleration)
        .Field("inputPlaneDistance", &RoadMapControls::inputPlaneDistance)
        .Field("clickThreshold", &RoadMapControls::clickThreshold)
        .Field("minZpos", &RoadMapControls::minZpos)
        .Field("maxZpos", &RoadMapControls::maxZpos)
        .Field("focusPlaneZdistance", &RoadMapControls::focusPlaneZdistance)
        .Field("raycastMask", &RoadMapControls::raycastMask);
}

void RoadMapControls::Awake() {
    if (engine::Camera* c = camera.get()) {
        cameraTransform = c->transform();
        // Until a focus or a drag says otherwise, the camera stays where the scene put it.
        targetCameraZPos = c->transform()->position().z;
    }
}

// With a distance of 15, focusing on z 40 sets the camera target to 25. FocusPosition is the
// inverse, taken from where the camera stands now: 25 gives 40.
void RoadMapControls::FocusTo(float z, bool force) {
    targetCameraZPos = z - focusPlaneZdistance;
    if (force) SetCamZPos(targetCameraZPos);
}

float RoadMapControls::FocusPosition() const {
    const engine::Transform* t = cameraTransform.get();
    return (t ? t->position().z : 0.0f) + focusPlaneZdistance;
}

void RoadMapControls::SetCamZPos(float z) {
    engine::Transform* t = cameraTransform.get();
    if (!t) return;
    Vector3 p = t->position();
    const float clamped = engine::Mathf::Clamp(z, minZpos, maxZpos);
    if (p.z == clamped) return;  // at rest: leave the transform (and what is cached on it) alone
    p.z = clamped;
    t->SetPosition(p);
}

Vector2 RoadMapControls::WorldPointToViewPoint(Vector3 worldPoint) const {
    const engine::Camera* c = camera.get();
    if (!c) return {};
    const Vector3 v = c->BentWorldToViewportPoint(worldPoint);
    return {v.x, v.y};
}

// ---- touches ----

bool RoadMapControls::AnyTouchOverInterface() {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    // One finger on the interface is enough to keep the whole frame's input from the map.
    for (const engine::Touch& touch : engine::Input::touches())
        if (events->IsPointerOverGameObject(touch.fingerId)) return true;
    return false;
}

void RoadMapControls::Update() {
    const auto& touches = engine::Input::touches();
    if (touches.empty()) return;
    const engine::Touch touch = touches.back();
    if (AnyTouchOverInterface()) {
        // A drag that slides onto the interface ends here; coming back off it does nothing until a
        // touch begins again or a restart is pending.
        swipeInitialized = false;
        return;
    }
    const bool over = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (touch.phase == TouchPhase::Began || needReInitTouch) {
        OnInputStart(touch.position);
        swipeInitialized = true;
        needReInitTouch = false;
    } else if (touches.size() >= 2 && over) {
        // The last finger lifts while another stays: the next frame starts again from that one.
        OnInputStart(touch.position);
        swipeInitialized = true;
        // The remaining finger sits elsewhere, so measuring it from the lifted one's start would
        // read as a long drag.
        needReInitTouch = true;
    }
    if (touch.phase == TouchPhase::Moved && swipeInitialized) {
        OnInputUpdate(touch.position);
        return;
    }
    if (over && touches.size() == 1 && swipeInitialized) {
        // A cancelled touch closes the gesture without a click.
        if (touch.phase == TouchPhase::Ended) OnInputEnd(touch.position);
        swipeInitialized = false;
    }
}

Vector2 RoadMapControls::Project(Vector2 screenPoint) const {
    const engine::Camera* c = camera.get();
    // Without a camera the raw screen coordinates stand in for plane coordinates.
    if (!c) return screenPoint;
    const Vector3 p =
        Extensions::ScreenToWorldViewPlane(*c, {screenPoint.x, screenPoint.y, 0.0f}, inputPlaneDistance);
    return {p.x, p.y};
}

// At a plane distance of 10, a movement of 0.5 gives 0.05, a tap under a threshold of 0.1, while a
// movement of 2 gives 0.2, a drag.
float RoadMapControls::Travel(Vector2 projected) const {
    const float moved = (projected - startPos).magnitude();
    // Without a plane distance every movement is measured against 1 unit.
    return inputPlaneDistance > 0.0f ? moved / inputPlaneDistance : moved;
}

void RoadMapControls::OnInputStart(Vector2 screenPoint) {
    startPos = lastPos = Project(screenPoint);
    InputStarted.Raise();
}

void RoadMapControls::OnInputUpdate(Vector2 screenPoint) {
    const Vector2 projected = Project(screenPoint);
    // Small moves leave lastPos at the start, so the first one past the threshold covers the whole
    // way from there.
    if (Travel(projected) <= clickThreshold) return;
    const engine::Transform* t = cameraTransform.get();
    const float cameraZ = t ? t->position().z : 0.0f;
    // Counted from the camera's present z, not from the old target, so a remaining gap is dropped.
    // A projected y falling from 3 to 1 in a frame of 0.02 s puts the target 0.04 ahead.
    targetCameraZPos = cameraZ + (lastPos.y - projected.y) * engine::Time::deltaTime;
    lastPos = projected;
}

void RoadMapControls::OnInputEnd(Vector2 screenPoint) {
    const Vector2 projected = Project(screenPoint);
    // Only the distance between start and release counts, not the path between them.
    if (Travel(projected) > clickThreshold) return;
    const engine::Camera* c = camera.get();
    if (!c) return;
    // Under the bend a screen point does not map to one straight ray, so the tap is tested along a
    // path of points.
    c->BentScreenPointToPath({screenPoint.x, screenPoint.y, 0.0f}, tapPath);
    engine::PointerClickRaycast::Click(tapPath, raycastMask);
}

void RoadMapControls::LateUpdate() {
    if (!IsActive) return;
    engine::Transform* t = cameraTransform.get();
    if (!t) return;
    const float z = t->position().z;
    // Covers a share of the remaining gap, so the camera slows as it arrives. With an acceleration
    // of 4, a frame of 0.02 s closes 8% of the gap, and a long one at most 20%, since the step is
    // capped at 0.05 s.
    SetCamZPos(
        engine::Mathf::Lerp(z, targetCameraZPos, tween_time::ClampedRealStep(MAX_STEP) * acceleration));
}
