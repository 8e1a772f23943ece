#pragma once
// A saw lobbed from a mortar: it falls under gravity, then rolls along the ground towards the
// target's side and ends when it hurts something, stalls or runs out of time.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "game/world/mobs/projectiles/ProjectileBase.h"
#include "game/world/objects/SceneEvent.h"

class KnifeDamager;
class ObjectsDamager;

class RollingSawProjectile : public ProjectileBase {
public:
    engine::Ref<engine::RigidBody> rigidbody;
    float rollingSpeed = 0.0f;       // units per second along the ground
    float lifeTime = 0.0f;           // seconds
    float destroyMoveThresh = 0.0f;  // squared distance per step below which the saw stalled
    float destroyMoveTimer = 0.0f;   // seconds of rolling before the stall test starts
    uint32_t rollingLayerMask = 0;   // what counts as ground
    engine::Ref<KnifeDamager> knifeDamager;
    engine::Ref<ObjectsDamager> objectsDamager;
    SceneEvent OnDestroy;  // after the end, once the saw is back in its pool

    engine::Vector3 rollingPos;
    bool isGrounded = false;
    engine::Vector3 rollDirection;
    engine::Vector2 lastCheckPos;
    float lifeTimer = 0.0f;
    float destroyTimer = 0.0f;
    bool isDestroyed = false;

    // Only remembers the target: the saw gets no launch velocity.
    void FlyTo(engine::Vector3 pos) override { rollingPos = pos; }
    void SetAttackPower(int attack) override;
    void Destroy();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<RollingSawProjectile>& t);

private:
    void HandleDamageCollision();

    int templateDamage_ = 0;  // the knife damager's damage when made, given back at each pooling
};
