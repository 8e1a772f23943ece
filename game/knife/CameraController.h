#pragma once
// The level's one camera service. It does not move the scene camera: it moves an invisible
// point, the virtual target, which the rig's default virtual camera frames at a screen
// position and distance. Each frame it pulls the virtual target toward the followed object
// with an acceleration ramp and a velocity lead, adds the player's aiming offset, keeps the
// view inside the level's confiner, eases the zoom (the lens field of view) and may yaw the
// camera with the movement. It also turns screen points into points of the plane z = 0,
// flips the framing side after a throw, switches to the death view and passes shakes on.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics2d/CompositeCollider2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/services/CameraBrain.h"
#include "engine/services/FramingBody.h"
#include "engine/services/VirtualCamera.h"
#include "game/knife/CameraMode.h"
#include "game/knife/CameraSettingsData.h"
#include "game/world/geometry/Quadrangle.h"
#include "game/world/geometry/TransformPointData.h"

class CameraController : public engine::Behaviour {
public:
    static constexpr float BASE_SIZE = 25.0f;      // field of view at zoom 1 on a 9:16 portrait screen
    static constexpr float BASE_ASPECT = 0.5625f;  // 9:16
    static constexpr float FRAMING_DIR_CHANGE_THRESH = 0.3f;

    // ---- editor data ----
    engine::Ref<engine::Camera> camera;  // its enabled flag gates the per-frame work
    engine::Ref<engine::CameraBrain> cameraBrain;
    engine::Ref<engine::VirtualCamera> defaultCamera;  // carries the framing body and the shake
    engine::Ref<engine::VirtualCamera> deathCamera;
    engine::Ref<engine::GameObject> virtualTarget;  // what the virtual cameras follow
    float speed = 5.0f;                             // follow speed; Init overwrites it
    float framingChangeSpeed = 2.0f;                // progress per second of a framing side change
    float acceleration = 2.0f;                      // ramp rate; Init overwrites it
    float targetLeadCoef = 0.25f;                   // weight of the target's velocity
    float minOffsteToZoom = 1.0f;                   // aiming offsets shorter than this do not zoom out
    float zoomDelay = 0.25f;                        // seconds into an aim before offset and zoom-out begin
    float offsetZoomCoef = 0.05f;                   // zoom per world unit of offset beyond minOffsteToZoom
    float maxOffset = 4.0f;                         // longest aiming offset that moves the view

    // ---- state others set ----
    engine::Ref<engine::CompositeCollider2D> confiner;  // none: unconfined
    float accelerationMult = 0.0f;  // 0..1; the level sets 2 on respawn for a full-strength follow
    float MinZoom = 0.0f;
    float MaxZoom = 0.0f;
    bool FollowToTarget = false;    // follow the target, or hold at the last target position
    bool ResetZoom = false;         // ease the zoom back to its default this frame
    bool IsControlsActive = false;  // the two-finger pan may move the view
    bool UseOffset = false;         // aiming offsets apply at all

    // ---- conversions ----
    // Where the camera's ray through the screen point meets the plane z = 0.
    engine::Vector3 ScreenToWorldZeroPlane(engine::Vector3 screenPoint) const;
    // Where the ray from the camera through a viewport point (x, y, depth) meets z = 0;
    // the camera's own x, y when it does not.
    engine::Vector2 ViewPointToWorldPoint(engine::Vector3 viewPoint) const;

    // ---- zoom: field of view = BaseSize x AspectRatioMultipler x zoom ----
    float Zoom() const;
    // Not clamped; a value that is not a positive number is ignored.
    void SetZoom(float value);
    float BaseSize() const;  // 25 in portrait, 50 in landscape
    float AspectRatioMultipler() const;
    float TouchSize() const { return 1.0f; }
    // The zoom a pinch asks for: startZoom scaled by how far the fingers were apart at its
    // start over how far they are now, within the limits. Without both distances it asks
    // for no change (the current zoom).
    float PinchZoom(float startZoom, float startDistance, float distance) const;

    // ---- set-up and control ----
    void Init(const CameraSettingsData& settings, CameraMode mode);
    // None is allowed; the zoom limits follow the new target's CameraZoomData.
    void SetTarget(engine::GameObject* newTarget);
    void SetPosition(engine::Vector3 position) { SetPosition(position, false); }
    // With force, also the position held when nothing is followed.
    void SetPosition(engine::Vector3 position, bool force);
    // A point's world position, or its object's CustomPivot; the origin without a point.
    void SetPosition(const TransformPointDataPtr& pointData, bool force);
    // Shows the death or the default view; with force the brain cuts to it at once.
    void SetCameraMode(CameraMode mode, bool force);
    // Enables or disables the scene camera, which also stops the per-frame work.
    void SetActive(bool active);
    void Shake();
    void Hit(engine::Vector3 direction);
    // The aiming offset (world units) of an aim that began at game time startTime.
    void ApplyOffset(engine::Vector3 offset, float startTime);
    void PrepareFramingDirection(engine::Vector3 offset);
    void PrepareFramingDirection(float dir) { prepearedFramingDot = dir; }
    // On release: flips the framing side when the aim pointed clearly to the other side.
    void UpdateFramingDirection();
    void ChangeFramingOffsetX(bool lookRight);
    void ChangeAcceleration(float multiplier) { accelerationMult = multiplier; }
    // Takes the shape's geometry now; none turns confinement off.
    void SetConfiner(engine::CompositeCollider2D* collider);
    // Where the virtual target may go so that the view stays inside the confiner.
    engine::Vector3 ConfinePosition(engine::Vector3 position);

    // ---- read-only ----
    engine::GameObject* VirtualTarget() const { return virtualTarget.get(); }
    engine::CameraBrain* CameraBrain() const { return cameraBrain.get(); }
    const CameraSettingsData& Settings() const { return settings; }
    const Quadrangle& WorldViewQuadrangle() const { return worldViewQuadrangle; }
    engine::Vector2 WorldViewRectSize() const { return worldViewRectSize; }
    engine::GameObject* Target() const { return target.get(); }
    engine::Vector3 TargetOffset() const { return targetOffset; }
    engine::Vector3 LastTargetPosition() const { return lastTargetPosition; }
    float DefaultZoom() const { return defaultZoom; }
    float PrepearedFramingDot() const { return prepearedFramingDot; }
    engine::FramingBody* FramingTransposer() const { return framingTransposer.get(); }

    // ---- engine entry points ----
    void Awake() override;
    void Update() override;
    // One frame of follow, confinement, rotation and zoom easing (Update calls it).
    void Step(float deltaTime);

    static void Reflect(engine::TypeBuilder<CameraController>& t);

private:
    void UpdateViewFootprint();
    engine::Vector3 TargetCenter() const;
    engine::Vector3 FollowMove(float deltaTime, engine::Vector3 current, engine::Vector3 direction,
                               float length);
    void RotateWithMove(float s, float moveX);
    // The confiner's geometry, taken again when the confiner changes; null without one.
    const engine::Shape2D* ConfinerShape();
    // How far to move along axis so that [center - half, center + half] lies inside.
    float EdgeShift(const engine::Shape2D& shape, engine::Vector2 center, float half, int axis) const;
    engine::Routine FramingOffsetChange(float target);

    engine::Ref<engine::FramingBody> framingTransposer;
    engine::Vector3 targetOffset;
    engine::Vector3 lastTargetPosition;
    CameraSettingsData settings;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::RigidBody> targetRigidbody;
    engine::RoutineHandle framingOffsetChangeRoutine;
    float prepearedFramingDot = 0.0f;
    float defaultZoom = 1.0f;
    Quadrangle worldViewQuadrangle;
    engine::Vector2 worldViewRectSize;
    engine::Shape2D confinerShape;
    uint64_t confinerShapeId = 0;
};
