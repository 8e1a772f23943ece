/*
 * Plays curve-driven camera offsets. Shake and Hit start routines that write the shared offset
 * once a frame, and the pipeline callback adds it to the camera state after the chosen stage.
 */
#include "game/knife/CamrigShake.h"

#include <algorithm>

#include "engine/runtime/Time.h"

REFLECT_TYPE(CamrigShake);

void CamrigShake::Reflect(engine::TypeBuilder<CamrigShake>& t) {
    t.Base<engine::CameraExtension>()
        .Field("m_ApplyAfter", &CamrigShake::m_ApplyAfter)
        .Field("shakeX", &CamrigShake::shakeX)
        .Field("shakeY", &CamrigShake::shakeY)
        .Field("hit", &CamrigShake::hit);
}

void CamrigShake::PostPipelineStageCallback(engine::VirtualCamera&, engine::CameraStage stage,
                                            engine::CameraState& state, float) {
    if (stage != m_ApplyAfter) return;
    // The offset is in camera space, so it is turned into world space first. Moving the look-at
    // point and the position by the same shift keeps the view direction.
    const engine::Vector3 shift = state.finalOrientation() * offset;
    state.referenceLookAt += shift;
    state.positionCorrection += shift;
}

void CamrigShake::Shake() {
    StartRoutine(ShakeRoutine());
}

void CamrigShake::Hit(engine::Vector2 forceDirection) {
    // Normalized so that the strength comes from the hit curve alone.
    StartRoutine(HitRoutine(forceDirection.normalized()));
}

engine::Routine CamrigShake::ShakeRoutine() {
    // A curve without keys lasts 0.
    const float duration = std::max(shakeX.LastKeyTime(), shakeY.LastKeyTime());
    float t = 0.0f;
    // With a duration of 0.5 and frames of 0.2, offsets are written at 0, 0.2 and 0.4; at 0.6 the
    // loop ends and the offset is zeroed.
    while (t <= duration) {
        offset = engine::Vector3(shakeX.Evaluate(t), shakeY.Evaluate(t), 0.0f);
        t += engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    offset = engine::Vector3::zero();
}

engine::Routine CamrigShake::HitRoutine(engine::Vector2 direction) {
    const float duration = hit.LastKeyTime();
    float t = 0.0f;
    while (t <= duration) {
        offset = engine::Vector3(direction.x, direction.y, 0.0f) * hit.Evaluate(t);
        t += engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    offset = engine::Vector3::zero();
}
