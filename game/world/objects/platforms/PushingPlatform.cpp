/*
 * Pushes a body a limited step towards a fixed target at each knife contact. Awake records the
 * start position from which the target is measured; OnCollision lets the base class handle the
 * contact, then replaces a running push with a new one, whose motion TargetStep carries out.
 */
#include "game/world/objects/platforms/PushingPlatform.h"

#include "engine/audio/AudioEngine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "game/audio/SoundIds.h"
#include "game/world/objects/platforms/TargetStep.h"

void PushingPlatform::Awake() {
    CollisionObject::Awake();
    const engine::Vector3 p = transform()->position();
    worldStartPos = {p.x, p.y};
}

void PushingPlatform::OnCollision(CollisionInfo collisionInfo) {
    CollisionObject::OnCollision(collisionInfo);
    // The rest of a running push is dropped; the new step is measured from where the body is now.
    StopAllRoutines();
    StartRoutine(MoveDamageRoutine(collisionInfo));
}

engine::Routine PushingPlatform::MoveDamageRoutine(CollisionInfo info) {
    engine::RigidBody* body = rigidbody.get();
    if (!body) co_return;
    // With the target 3 units away and stuckMoveValue 1, three completed sticking hits reach it; a
    // further one has no way left.
    const TargetStep step =
        TargetStep::Towards(*body, worldStartPos + targetPos, info.isStucked ? stuckMoveValue : hitMoveValue);
    const engine::Vector3 way = step.end - step.start;
    // 0.01 squared is 0.1 units, so a push at or very near the target makes no effect or sound.
    if (engine::Vector2(way.x, way.y).sqrMagnitude() > MOVE_EFFECT_THRESH) {
        if (engine::ParticleSystem* effect = moveEffect.get()) effect->Play();
        engine::AudioEngine::PostEvent(SoundIds::EVENTS::PUSHINGPLATFORM_PUSH, gameObject());
    }
    co_await TargetStep::Run(rigidbody, step, &moveCurve, moveSpeed);
}

void PushingPlatform::Reflect(engine::TypeBuilder<PushingPlatform>& t) {
    t.Base<CollisionObject>()
        .Field("targetPos", &PushingPlatform::targetPos)
        .Field("stuckMoveValue", &PushingPlatform::stuckMoveValue)
        .Field("hitMoveValue", &PushingPlatform::hitMoveValue)
        .Field("moveSpeed", &PushingPlatform::moveSpeed)
        .Field("moveCurve", &PushingPlatform::moveCurve)
        .Field("moveEffect", &PushingPlatform::moveEffect)
        .Field("rigidbody", &PushingPlatform::rigidbody);
}

REFLECT_TYPE(PushingPlatform);
