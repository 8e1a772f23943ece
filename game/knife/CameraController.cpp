/*
 * Steers the view by moving the virtual target a fraction of the wanted way each frame. Init comes
 * before SetTarget, which scales the settings Init has copied. ApplyOffset stores an aiming offset
 * and sets the zoom; Step then measures the view, gets the wanted move from FollowMove, confines
 * the result and lets the offset fade. An aim therefore has to be applied again every frame to
 * hold, while the framing side changes in a routine of its own.
 */
#include "game/knife/CameraController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Plane.h"
#include "engine/core/Ray.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "game/core/CurveUtils.h"
#include "game/core/DIContainer.h"
#include "game/core/Extensions.h"
#include "game/knife/CameraZoomData.h"
#include "game/knife/CamrigShake.h"
#include "game/world/geometry/CustomPivot.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

REFLECT_TYPE(CameraController);
DI_SERVICE(CameraController);

void CameraController::Reflect(engine::TypeBuilder<CameraController>& t) {
    t.Base<engine::Behaviour>()
        .Field("camera", &CameraController::camera)
        .Field("cameraBrain", &CameraController::cameraBrain)
        .Field("defaultCamera", &CameraController::defaultCamera)
        .Field("deathCamera", &CameraController::deathCamera)
        .Field("virtualTarget", &CameraController::virtualTarget)
        .Field("speed", &CameraController::speed)
        .Field("framingChangeSpeed", &CameraController::framingChangeSpeed)
        .Field("acceleration", &CameraController::acceleration)
        .Field("targetLeadCoef", &CameraController::targetLeadCoef)
        .Field("minOffsteToZoom", &CameraController::minOffsteToZoom)
        .Field("zoomDelay", &CameraController::zoomDelay)
        .Field("offsetZoomCoef", &CameraController::offsetZoomCoef)
        .Field("maxOffset", &CameraController::maxOffset);
}

// ---- conversions ----

Vector3 CameraController::ScreenToWorldZeroPlane(Vector3 screenPoint) const {
    return camera ? Extensions::ScreenToWorldZeroPlane(*camera, screenPoint) : Vector3::zero();
}

Vector2 CameraController::ViewPointToWorldPoint(Vector3 viewPoint) const {
    if (!camera) return Vector2::zero();
    const Vector3 origin = camera->transform()->position();
    // Subtracting the origin leaves a direction, so with a perspective lens any positive depth in
    // viewPoint gives the same ray.
    const engine::Ray ray(origin, camera->ViewportToWorldPoint(viewPoint) - origin);
    const engine::Plane zeroPlane(Vector3(0.0f, 0.0f, 1.0f), Vector3::zero());
    float enter = 0.0f;
    if (!zeroPlane.Raycast(ray, enter)) return Vector2(origin.x, origin.y);
    return Vector2(ray.GetPoint(enter));
}

// ---- zoom ----

float CameraController::BaseSize() const {
    const auto orientation = engine::Screen::orientation();
    const bool portrait = orientation == engine::ScreenOrientation::Portrait ||
                          orientation == engine::ScreenOrientation::PortraitUpsideDown;
    return portrait ? BASE_SIZE : BASE_SIZE * 2.0f;
}

float CameraController::AspectRatioMultipler() const {
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // A 1080 x 1920 screen gives 0.5625 / 0.5625 = 1. A narrower 1080 x 2160 one gives 0.5625 /
    // 0.5 = 1.125, a taller field of view that keeps roughly the same width visible.
    return BASE_ASPECT / aspect;
}

float CameraController::Zoom() const {
    if (!defaultCamera) return 0.0f;
    // The zoom is read back from the lens, not stored, so it also reflects changes made to the
    // lens elsewhere. With base size 25 and multiplier 1, a field of view of 30 degrees reads as
    // 1.2.
    return defaultCamera->fieldOfView() / (BaseSize() * AspectRatioMultipler());
}

void CameraController::SetZoom(float value) {
    // A zero, negative or undefined zoom has no field of view to show.
    if (!defaultCamera || !std::isfinite(value) || value <= 0.0f) return;
    defaultCamera->SetFieldOfView(BaseSize() * AspectRatioMultipler() * value);
}

float CameraController::PinchZoom(float startZoom, float startDistance, float distance) const {
    // Fingers that started (or are) on one spot give no ratio to scale by.
    if (!(startDistance > 0.0f) || !(distance > 0.0f) || !std::isfinite(startZoom)) return Zoom();
    // Fingers going from 200 to 400 apart with a start zoom of 1 ask for 200 / 400 = 0.5, so
    // spreading them narrows the view.
    return Mathf::Clamp(startZoom * startDistance / distance, MinZoom, MaxZoom);
}

// ---- set-up and control ----

void CameraController::Awake() {
    framingTransposer = engine::Ref<engine::FramingBody>(
        defaultCamera ? defaultCamera->GetComponent<engine::FramingBody>() : nullptr);
}

void CameraController::Init(const CameraSettingsData& newSettings, CameraMode mode) {
    // The error does not stop the set-up: each later step checks for the camera it needs.
    if (!defaultCamera || !deathCamera)
        engine::Log::Error("[CameraController] Init needs both virtual cameras");
    settings = newSettings;
    // Wired after it woke (in code rather than from scene data): find the framing body now.
    if (!framingTransposer && defaultCamera)
        framingTransposer = engine::Ref<engine::FramingBody>(defaultCamera->GetComponent<engine::FramingBody>());
    if (defaultCamera) defaultCamera->transform()->SetLocalEulerAngles(settings.rotation);
    if (framingTransposer) {
        framingTransposer->SetCameraDistance(settings.distance);
        framingTransposer->SetScreenX(settings.offset.x);
        framingTransposer->SetScreenY(settings.offset.y);
    }
    SetZoom(settings.zoom);
    acceleration = settings.acceleration;
    FollowToTarget = true;
    // The default and the limits go back to the unscaled settings here, so a target's own zoom
    // factor is lost unless SetTarget is called after Init.
    defaultZoom = settings.zoom;
    MinZoom = settings.minZoom;
    MaxZoom = settings.maxZoom;
    speed = settings.speed;
    SetCameraMode(mode, true);
}

void CameraController::SetTarget(engine::GameObject* newTarget) {
    target = engine::Ref<engine::GameObject>(newTarget);
    targetRigidbody =
        engine::Ref<engine::RigidBody>(newTarget ? newTarget->GetComponent<engine::RigidBody>() : nullptr);
    const CameraZoomData* zoomData = newTarget ? newTarget->GetComponent<CameraZoomData>() : nullptr;
    // With a factor of 1.5, a settings zoom of 1 and limits 0.8 to 2 become 1.5 and 1.2 to 3.
    const float k = zoomData ? zoomData->Zoom() : 1.0f;
    // The zoom itself eases toward the new default through the per-frame reset.
    defaultZoom = k * settings.zoom;
    MinZoom = k * settings.minZoom;
    MaxZoom = k * settings.maxZoom;
}

void CameraController::SetPosition(Vector3 position, bool force) {
    // The point moves at once and unconfined; the next Step applies the confiner.
    if (virtualTarget) virtualTarget->transform()->SetPosition(position);
    if (force) lastTargetPosition = position;
}

void CameraController::SetPosition(const TransformPointDataPtr& pointData, bool force) {
    Vector3 point = Vector3::zero();
    if (pointData && pointData->Transform()) {
        const CustomPivot* pivot = pointData->Transform()->gameObject()->GetComponent<CustomPivot>();
        point = pivot ? pivot->Position() : pointData->WorldPos();
    }
    SetPosition(point, force);
}

void CameraController::SetCameraMode(CameraMode mode, bool force) {
    // Both cameras go off before one comes on, so the brain never wakes to two enabled views.
    if (defaultCamera) defaultCamera->SetEnabled(false);
    if (deathCamera) deathCamera->SetEnabled(false);
    // Re-enabling the brain makes it cut to the new view instead of easing into it.
    if (force && cameraBrain) cameraBrain->SetEnabled(false);
    engine::VirtualCamera* shown = mode == CameraMode::Death ? deathCamera.get() : defaultCamera.get();
    if (shown) shown->SetEnabled(true);
    if (cameraBrain) cameraBrain->SetEnabled(true);
}

void CameraController::SetActive(bool active) {
    if (camera) camera->SetEnabled(active);
}

void CameraController::Shake() {
    if (CamrigShake* shake = defaultCamera ? defaultCamera->GetComponent<CamrigShake>() : nullptr)
        shake->Shake();
}

void CameraController::Hit(Vector3 direction) {
    if (CamrigShake* shake = defaultCamera ? defaultCamera->GetComponent<CamrigShake>() : nullptr)
        shake->Hit(Vector2(direction.x, direction.y));
}

void CameraController::ApplyOffset(Vector3 offset, float startTime) {
    if (!UseOffset) return;
    // Step turns this back on every frame, so the zoom easing pauses only while aims keep
    // arriving.
    ResetZoom = false;
    const float now = static_cast<float>(engine::Time::time);
    // The offset fades in over one second once the delay has passed: with zoomDelay 0.25, an aim
    // 0.75 seconds old has k = 0.5.
    const float k = Mathf::Clamp01(now - startTime - zoomDelay);
    targetOffset = offset * k;
    const float length = offset.magnitude();
    // An offset of 3 units at the default values adds (3 - 1) x 0.05 = 0.1 zoom. The whole length
    // counts here; maxOffset limits only the shift of the view in Step.
    const float extra = Mathf::Clamp(length - minOffsteToZoom, 0.0f, length) * offsetZoomCoef;
    SetZoom(Mathf::Clamp(defaultZoom + k * extra, defaultZoom, MaxZoom));
}

void CameraController::PrepareFramingDirection(Vector3 offset) {
    // This is the cosine of the angle between the aim and the right: (3, 4) gives 0.6, enough to
    // count as a side, while straight up gives 0 and flips nothing.
    prepearedFramingDot = Vector3::Dot(offset.normalized(), Vector3::right());
}

void CameraController::UpdateFramingDirection() {
    if (!framingTransposer) return;
    const float screenX = framingTransposer->screenX();
    // A target framed left of the middle leaves more view on its right, so only an aim to the left
    // calls for a flip, and the other way round below.
    if (screenX < 0.5f && prepearedFramingDot < -FRAMING_DIR_CHANGE_THRESH)
        ChangeFramingOffsetX(false);
    else if (screenX >= 0.5f && prepearedFramingDot > FRAMING_DIR_CHANGE_THRESH)
        ChangeFramingOffsetX(true);
}

void CameraController::ChangeFramingOffsetX(bool lookRight) {
    // Two running routines would both write the screen position each frame. The new one starts
    // from wherever the stopped one had got to.
    if (framingOffsetChangeRoutine) StopRoutine(framingOffsetChangeRoutine);
    framingOffsetChangeRoutine = engine::RoutineHandle{};
    if (!framingTransposer) return;
    // With settings.offset.x at 0.3, looking right frames the target at 0.3 and looking left
    // mirrors it to 0.7.
    const float goal = lookRight ? settings.offset.x : 1.0f - settings.offset.x;
    framingOffsetChangeRoutine = StartRoutine(FramingOffsetChange(goal));
}

engine::Routine CameraController::FramingOffsetChange(float goal) {
    const float start = framingTransposer->screenX();
    float progress = 0.0f;
    while (progress <= 1.0f) {
        // The framing body can disappear while the routine waits for the next frame, so it is
        // checked again on each pass.
        if (!framingTransposer) co_return;
        framingTransposer->SetScreenX(Mathf::Lerp(start, goal, CurveUtils::EaseInOutZeroOne(progress)));
        progress += engine::Time::deltaTime * framingChangeSpeed;
        co_await engine::NextFrame();
    }
    // The last step usually carries progress past 1 before the goal has been written, so the exact
    // value is set here. At the default speed of 2 the change takes about half a second.
    if (framingTransposer) framingTransposer->SetScreenX(goal);
}

void CameraController::SetConfiner(engine::CompositeCollider2D* collider) {
    confiner = engine::Ref<engine::CompositeCollider2D>(collider);
    // Clearing the id makes the next ConfinerShape call fetch the geometry, even if the same
    // collider is set again after its shape changed.
    confinerShapeId = 0;
}

// ---- per frame ----

void CameraController::Update() {
    if (camera && camera->enabled()) Step(engine::Time::deltaTime);
}

void CameraController::Step(float deltaTime) {
    // This runs before the move because ConfinePosition measures with the footprint, and before
    // the early return so that the footprint stays current without a virtual target.
    UpdateViewFootprint();
    engine::Transform* point = virtualTarget ? virtualTarget->transform() : nullptr;
    if (!point) return;
    const Vector3 direction = targetOffset.normalized();
    const float length = Mathf::Clamp(targetOffset.magnitude(), 0.0f, maxOffset);
    const Vector3 current = point->position();
    const Vector3 move = FollowMove(deltaTime, current, direction, length);

    // The share of the remaining way covered this frame: speed 5 and 0.02 seconds give a tenth.
    // The follow, the lean, the zoom and the fading offset all use it, so they settle at a common
    // pace.
    const float s = deltaTime * speed;
    point->SetPosition(ConfinePosition(current + move * s));
    if (settings.moveRotation) RotateWithMove(s, move.x);
    // Skipped in a frame where ApplyOffset has set the zoom; otherwise the easing would work
    // against the zoom-out.
    if (ResetZoom) SetZoom(Zoom() + s * (defaultZoom - Zoom()));
    ResetZoom = true;
    // The offset fades after it has been used, so the view drifts back once aims stop arriving.
    targetOffset = Vector3::Lerp(targetOffset, Vector3::zero(), Mathf::Clamp01(s));
}

Vector3 CameraController::FollowMove(float deltaTime, Vector3 current, Vector3 direction, float length) {
    if (!FollowToTarget || !target) {
        // Holding still empties the ramp, so the next follow builds up from nothing. The hold
        // itself is not scaled by the ramp.
        accelerationMult = 0.0f;
        return lastTargetPosition + Vector3(direction.x * length, direction.y * length, 0.0f) - current;
    }
    // With acceleration 2 the follow reaches full strength in half a second. A larger value set
    // from outside, such as 2, is cut to 1 here and simply skips the ramp.
    accelerationMult = Mathf::Clamp01(accelerationMult + Mathf::Clamp01(deltaTime * acceleration));
    Vector3 velocity = Vector3::zero();
    if (targetRigidbody) {
        const Vector3 v = targetRigidbody->velocity();
        velocity = Vector3(v.x, v.y, 0.0f);
    }
    const Vector3 center = TargetCenter();
    // Remembered on every followed frame, so the view holds here if the target goes away.
    lastTargetPosition = Vector3(center.x, center.y, 0.0f);
    const Vector3 gap = center - Vector3(current.x, current.y, 0.0f);
    // At 0.02 seconds and the default lead, a target moving 10 units a second adds 10 x 0.25 x
    // 0.02 = 0.05 units to the move, before Step scales it by speed.
    Vector3 move = (direction * length + gap + velocity * (targetLeadCoef * deltaTime)) * accelerationMult;
    // gap still carries the target's depth, and ConfinePosition flattens z only when there is a
    // confiner, so without this line an unconfined virtual target would drift off its plane.
    move.z = 0.0f;
    return move;
}

Vector3 CameraController::TargetCenter() const {
    // The centre of mass stays steady while a body spins about it, where the object's origin would
    // circle and shake the view.
    if (targetRigidbody) return targetRigidbody->worldCenterOfMass();
    return target->transform()->position();
}

void CameraController::RotateWithMove(float s, float moveX) {
    if (!defaultCamera) return;
    engine::Transform* t = defaultCamera->transform();
    // The range maps onto itself, so the lean in degrees equals the clamped move: 2 gives 2, and 9
    // gives 5.
    const float lean = Mathf::Lerp(-5.0f, 5.0f, (Mathf::Clamp(moveX, -5.0f, 5.0f) + 5.0f) / 10.0f);
    const float wanted = settings.rotation.y + lean;
    Vector3 euler = t->localEulerAngles();
    // The yaw turns the short way round: from 359 toward 2 degrees it goes up by 3, not down by
    // 357.
    euler.y += s * Mathf::DeltaAngle(euler.y, wanted);
    t->SetLocalEulerAngles(euler);
}

void CameraController::UpdateViewFootprint() {
    if (!camera) {
        worldViewQuadrangle = Quadrangle::Zero;
        return;
    }
    worldViewQuadrangle =
        Quadrangle(ViewPointToWorldPoint({0.0f, 0.0f, 1.0f}), ViewPointToWorldPoint({1.0f, 0.0f, 1.0f}),
                   ViewPointToWorldPoint({0.0f, 1.0f, 1.0f}), ViewPointToWorldPoint({1.0f, 1.0f, 1.0f}));
    // The factor turns degrees into radians. At distance 10 and 60 degrees the view is 2 x 10 x
    // tan(30) = 11.55 units high. This size follows the configured distance, whereas the
    // quadrangle above follows the camera's actual place and tilt.
    const float halfHeight = settings.distance * std::tan(camera->fieldOfView() * 0.017453292f * 0.5f);
    worldViewRectSize = Vector2(2.0f * halfHeight * camera->aspect(), 2.0f * halfHeight);
}

// ---- confinement ----

const engine::Shape2D* CameraController::ConfinerShape() {
    if (!confiner) return nullptr;
    if (confinerShapeId != confiner->GetInstanceID()) {
        // The confiner is built once per level; its geometry is taken once, not per query.
        confinerShape = confiner->worldShape();
        confinerShapeId = confiner->GetInstanceID();
    }
    return &confinerShape;
}

Vector3 CameraController::ConfinePosition(Vector3 position) {
    const engine::Shape2D* shape = ConfinerShape();
    if (!shape) return position;
    if (shape->empty()) return Vector3(position.x, position.y, 0.0f);
    const engine::Rect box = worldViewQuadrangle.GetMaxRect();
    Vector2 p(position.x, position.y);
    if (framingTransposer) {
        // p becomes the centre of the view that frames a virtual target at the position.
        const Vector2 framed =
            ViewPointToWorldPoint({framingTransposer->screenX(), 1.0f - framingTransposer->screenY(), 1.0f});
        // Seen square on, a view 10 units wide with screenX 0.3 has the framed point 2 units left
        // of its centre, so p moves 2 to the right. screenY counts down from the top and viewport
        // y up from the bottom, hence the 1 - screenY.
        p += worldViewQuadrangle.center - framed;
    }
    const float dy = EdgeShift(*shape, p, box.height * 0.5f, 1);
    const float dx = EdgeShift(*shape, p, box.width * 0.5f, 0);
    // The shifts were measured for the view's centre but apply to the virtual target as they are,
    // since the two move together.
    return Vector3(position.x + dx, position.y + dy, 0.0f);
}

float CameraController::EdgeShift(const engine::Shape2D& shape, Vector2 center, float half, int axis) const {
    auto at = [&](float value) {
        Vector2 q = center;
        q[axis] = value;
        return q;
    };
    auto inside = [&](float value) { return shape.OverlapPoint(at(value)); };
    // On a slanted edge the closest point can lie off the tested line; only its coordinate along
    // the axis is used.
    auto toBoundary = [&](float value) { return shape.ClosestPoint(at(value))[axis] - value; };
    const float low = center[axis] - half, high = center[axis] + half;
    // The edge tested second wins: a view larger than the confiner ends on that edge.
    if (!inside(low)) {
        // Take a confiner from 0 to 20, center 3 and half 5: low is -2, so the shift is 2 and high
        // lands inside at 10. If the confiner ends at 6, high + 2 = 10 is outside, which adds -4;
        // the shift becomes -2 and the view ends on 6.
        float shift = toBoundary(low);
        if (!inside(high + shift)) shift += toBoundary(high + shift);
        return shift;
    }
    if (!inside(high)) {
        float shift = toBoundary(high);
        if (!inside(low + shift)) shift += toBoundary(low + shift);
        return shift;
    }
    return 0.0f;
}
