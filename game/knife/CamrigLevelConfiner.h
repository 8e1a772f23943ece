#pragma once
// A camera extension that keeps its virtual camera's view of the plane z = 0 inside the
// level's confiner, by a position correction after the body stage. A view larger than the
// confiner along an axis is centred between the two boundary points.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/physics2d/CompositeCollider2D.h"
#include "engine/physics2d/Shape2D.h"
#include "engine/services/CameraExtension.h"
#include "engine/services/FramingBody.h"
#include "engine/services/VirtualCamera.h"
#include "game/world/geometry/Quadrangle.h"

class CamrigLevelConfiner : public engine::CameraExtension {
public:
    engine::Ref<engine::CompositeCollider2D> confiner;  // none: nothing is confined
    engine::Ref<engine::FramingBody> framingTransposer;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    engine::Vector2 prevCorrection;  // the last correction
    Quadrangle WorldViewQuadrangle;  // the view's footprint on z = 0
    engine::Vector2 WorldViewRectSize;

    // Takes the shape's geometry now; none turns confinement off.
    void SetConfiner(engine::CompositeCollider2D* collider);

    void Awake() override;
    void PostPipelineStageCallback(engine::VirtualCamera& camera, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;

    static void Reflect(engine::TypeBuilder<CamrigLevelConfiner>& t);

private:
    void UpdateFootprint(engine::Vector3 position, const engine::LensSettings& lens);
    const engine::Shape2D* ConfinerShape();

    engine::Shape2D confinerShape;
    uint64_t confinerShapeId = 0;
};
