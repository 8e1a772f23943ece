/*
 * Shifts the camera after its body stage so that its footprint on z = 0 fits the confiner. Each
 * body stage fetches the cached shape, casts the four view corners onto the plane, confines their
 * rectangle and adds the difference to the state's position correction. Without a confiner the
 * state passes unchanged.
 */
#include "game/knife/CamrigLevelConfiner.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Plane.h"
#include "engine/core/Ray.h"
#include "engine/services/CameraConfiner2D.h"

using engine::Vector2;
using engine::Vector3;

REFLECT_TYPE(CamrigLevelConfiner);

void CamrigLevelConfiner::Reflect(engine::TypeBuilder<CamrigLevelConfiner>& t) {
    t.Base<engine::CameraExtension>()
        .Field("confiner", &CamrigLevelConfiner::confiner)
        .Field("framingTransposer", &CamrigLevelConfiner::framingTransposer)
        .Field("virtualCamera", &CamrigLevelConfiner::virtualCamera);
}

void CamrigLevelConfiner::Awake() {
    if (!virtualCamera)
        virtualCamera = engine::Ref<engine::VirtualCamera>(GetComponent<engine::VirtualCamera>());
    if (!framingTransposer)
        framingTransposer = engine::Ref<engine::FramingBody>(GetComponent<engine::FramingBody>());
}

void CamrigLevelConfiner::SetConfiner(engine::CompositeCollider2D* collider) {
    confiner = engine::Ref<engine::CompositeCollider2D>(collider);
    // Zero marks the cache as stale, so the next body stage reads the geometry again even if the
    // same collider is passed.
    confinerShapeId = 0;
}

// The shape is copied once per collider instance. A collider that changes or moves later keeps its
// old outline here until SetConfiner is called again.
const engine::Shape2D* CamrigLevelConfiner::ConfinerShape() {
    if (!confiner) return nullptr;
    if (confinerShapeId != confiner->GetInstanceID()) {
        confinerShape = confiner->worldShape();
        confinerShapeId = confiner->GetInstanceID();
    }
    return &confinerShape;
}

void CamrigLevelConfiner::PostPipelineStageCallback(engine::VirtualCamera& camera, engine::CameraStage stage,
                                                    engine::CameraState& state, float) {
    if (stage != engine::CameraStage::Body) return;
    const engine::Shape2D* shape = ConfinerShape();
    if (!shape) return;
    // Added after this component woke (scene order): adopt the camera that calls us.
    if (!virtualCamera) virtualCamera = engine::Ref<engine::VirtualCamera>(&camera);
    if (!framingTransposer)
        framingTransposer = engine::Ref<engine::FramingBody>(camera.GetComponent<engine::FramingBody>());

    // Needs virtualCamera set, as UpdateFootprint reads its rotation without a check; the adoption
    // above ensures that.
    UpdateFootprint(state.rawPosition, state.lens);
    const engine::Rect box = WorldViewQuadrangle.GetMaxRect();
    const Vector2 center = box.center();
    const Vector2 confined =
        engine::CameraConfiner2D::ConfineView(*shape, center, Vector2(box.width, box.height));
    // A centre at x = 3 confined to x = 2 gives -1. It is added to the state, so corrections
    // already there survive.
    prevCorrection = confined - center;
    state.positionCorrection += Vector3(prevCorrection);
}

void CamrigLevelConfiner::UpdateFootprint(Vector3 position, const engine::LensSettings& lens) {
    const float distance = framingTransposer ? framingTransposer->cameraDistance() : std::fabs(position.z);
    // fieldOfView is the full vertical angle, hence the half. At distance 20 and 60 degrees the
    // half height is about 11.55; an aspect of 0.5 makes the half width about 5.77.
    const float halfHeight = distance * std::tan(lens.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float halfWidth = halfHeight * lens.aspect;
    WorldViewRectSize = Vector2(2.0f * halfWidth, 2.0f * halfHeight);

    // Corners are taken from the new position: the camera's transform still holds last frame's.
    const engine::Quaternion turn = virtualCamera->transform()->rotation();
    const engine::Plane zeroPlane(Vector3(0.0f, 0.0f, 1.0f), Vector3::zero());
    auto corner = [&](float x, float y) {
        const engine::Ray ray(position, turn * Vector3(x, y, distance));
        float enter = 0.0f;
        // A ray that misses the plane puts its corner at the camera's own x and y.
        return zeroPlane.Raycast(ray, enter) ? Vector2(ray.GetPoint(enter)) : Vector2(position.x, position.y);
    };
    WorldViewQuadrangle = Quadrangle(corner(-halfWidth, -halfHeight), corner(halfWidth, -halfHeight),
                                     corner(-halfWidth, halfHeight), corner(halfWidth, halfHeight));
}
