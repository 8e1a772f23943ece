#pragma once
// A camera extension on the default virtual camera that plays a shake (two curves of x and
// y over time) or a directional hit (one amplitude curve along a direction) as an offset of
// the camera, in camera space, after the stage m_ApplyAfter. Shakes and hits run side by
// side: each writes the whole offset every frame and zeroes it when it ends.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"
#include "engine/services/CameraExtension.h"

class CamrigShake : public engine::CameraExtension {
public:
    engine::CameraStage m_ApplyAfter = engine::CameraStage::Aim;
    engine::AnimationCurve shakeX;
    engine::AnimationCurve shakeY;
    engine::AnimationCurve hit;
    engine::Vector3 offset;  // zero at rest

    void Shake();
    void Hit(engine::Vector2 forceDirection);

    void PostPipelineStageCallback(engine::VirtualCamera& camera, engine::CameraStage stage,
                                   engine::CameraState& state, float deltaTime) override;

    static void Reflect(engine::TypeBuilder<CamrigShake>& t);

protected:
    void OnDisable() override { offset = engine::Vector3::zero(); }

private:
    engine::Routine ShakeRoutine();
    engine::Routine HitRoutine(engine::Vector2 direction);
};
