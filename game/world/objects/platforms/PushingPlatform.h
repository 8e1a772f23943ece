#pragma once
// A body shoved a fixed step towards its target by every knife contact: a longer step when
// the knife sticks, a shorter one when it bounces. It is its own contact receiver.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Vector2.h"
#include "engine/runtime/Routine.h"
#include "game/world/objects/CollisionObject.h"

namespace engine {
class ParticleSystem;
class RigidBody;
}  // namespace engine

class PushingPlatform : public CollisionObject {
public:
    static constexpr float MOVE_EFFECT_THRESH = 0.01f;  // squared distance

    engine::Vector2 targetPos;  // offset from the start position (world)
    float stuckMoveValue = 1.0f;
    float hitMoveValue = 0.5f;
    float moveSpeed = 3.0f;  // step progress per second
    engine::AnimationCurve moveCurve;
    engine::Ref<engine::ParticleSystem> moveEffect;
    engine::Ref<engine::RigidBody> rigidbody;

    void Awake() override;
    // Contact particles and Collided first, then the push.
    void OnCollision(CollisionInfo collisionInfo) override;
    engine::Routine MoveDamageRoutine(CollisionInfo info);

    engine::Vector2 WorldStartPos() const { return worldStartPos; }

    static void Reflect(engine::TypeBuilder<PushingPlatform>& t);

private:
    engine::Vector2 worldStartPos;
};
