/*
 * Runs the saw through two phases, falling and rolling, within one pooled life. OnEnable resets
 * the state, the first contact with a ground layer fixes the roll direction, and FixedUpdate then
 * moves the body and watches for a stall. Damage dealt, a stall and a spent lifetime all lead to
 * Destroy, which restores the damage, pools the saw and then tells the listeners. FlyTo must have
 * set rollingPos before the saw lands.
 */
#include "game/world/mobs/projectiles/RollingSawProjectile.h"

#include "engine/audio/AudioEngine.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/audio/SoundIds.h"
#include "game/core/Extensions.h"
#include "game/knife/KnifeDamager.h"
#include "game/world/damage/ObjectsDamager.h"

void RollingSawProjectile::Awake() {
    // Read before SetAttackPower can change it; Destroy writes it back, so one shooter's power
    // does not pass to the next.
    if (KnifeDamager* damager = knifeDamager.get()) templateDamage_ = damager->damage;
}

void RollingSawProjectile::SetAttackPower(int attack) {
    // Changes the damage to the knife alone; objectsDamager keeps its own.
    if (KnifeDamager* damager = knifeDamager.get()) damager->damage = attack;
}

void RollingSawProjectile::OnEnable() {
    if (KnifeDamager* damager = knifeDamager.get())
        SubscribeWhileEnabled(damager->Damaged, &RollingSawProjectile::HandleDamageCollision);
    if (ObjectsDamager* damager = objectsDamager.get())
        SubscribeWhileEnabled(damager->Damaged, &RollingSawProjectile::HandleDamageCollision);
    if (engine::RigidBody* body = rigidbody.get()) {
        // The body may still hold the speed and spin of its last flight when it is taken from the
        // pool.
        body->SetAngularVelocity(engine::Vector3::zero());
        body->SetVelocity(engine::Vector3::zero());
    }
    isDestroyed = false;
    isGrounded = false;
    lifeTimer = lifeTime;
    destroyTimer = destroyMoveTimer;
}

void RollingSawProjectile::OnCollisionEnter(const engine::Collision& collision) {
    if (isGrounded || isDestroyed || !collision.gameObject) return;
    // The collider can sit on a child with a different layer from the body's object, so the
    // touched part decides.
    engine::GameObject* touched = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (!Extensions::IsLayerMaskLayer(rollingLayerMask, touched->layer())) return;
    isGrounded = true;
    engine::Vector3 toTarget = rollingPos - transform()->position();
    // Leaves just the side: a saw at x 5 with its target at x 3 rolls along (-1, 0, 0). The
    // direction is not updated afterwards, so the saw rolls on past the target.
    toTarget.y = 0.0f;
    toTarget.z = 0.0f;
    rollDirection = toTarget.normalized();
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::ROLLINGMINESAWPROJECTILE_ROLL, gameObject());
}

void RollingSawProjectile::FixedUpdate() {
    engine::RigidBody* body = rigidbody.get();
    if (!body || isDestroyed) return;
    const float dt = engine::Time::fixedDeltaTime;
    const engine::Vector3 q = body->position();
    if (isGrounded) {
        body->MovePosition(q + rollDirection * rollingSpeed * dt);
        const engine::Vector2 moved{q.x - lastCheckPos.x, q.y - lastCheckPos.y};
        // Both sides are squared: a threshold of 0.0001 means less than 0.01 units since the
        // previous step. destroyTimer runs down while grounded and gives the saw time to get
        // moving first.
        if (destroyTimer <= 0.0f && moved.sqrMagnitude() < destroyMoveThresh) Destroy();
        destroyTimer -= dt;
    }
    if (lifeTimer <= 0.0f) Destroy();
    // Recorded in the air too, so the first rolling step is compared with the step before it.
    lastCheckPos = {q.x, q.y};
    lifeTimer -= dt;
}

void RollingSawProjectile::HandleDamageCollision() {
    Destroy();
}

void RollingSawProjectile::Destroy() {
    engine::AudioEngine::StopAll(gameObject());
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::EXPLOSION_SAWPROJECTILE, gameObject());
    if (isDestroyed) return;
    // Set before pooling, because a stall and a spent lifetime can both call Destroy in one step;
    // the second call must not pool the saw again.
    isDestroyed = true;
    if (KnifeDamager* damager = knifeDamager.get()) damager->damage = templateDamage_;
    ReturnToPool();
    OnDestroy.Invoke();
}

void RollingSawProjectile::Reflect(engine::TypeBuilder<RollingSawProjectile>& t) {
    t.Base<ProjectileBase>()
        .Field("rigidbody", &RollingSawProjectile::rigidbody)
        .Field("rollingSpeed", &RollingSawProjectile::rollingSpeed)
        .Field("lifeTime", &RollingSawProjectile::lifeTime)
        .Field("destroyMoveThresh", &RollingSawProjectile::destroyMoveThresh)
        .Field("destroyMoveTimer", &RollingSawProjectile::destroyMoveTimer)
        .Field("rollingLayerMask", &RollingSawProjectile::rollingLayerMask)
        .Field("knifeDamager", &RollingSawProjectile::knifeDamager)
        .Field("objectsDamager", &RollingSawProjectile::objectsDamager)
        .Field("OnDestroy", &RollingSawProjectile::OnDestroy)
        .Method("Destroy", &RollingSawProjectile::Destroy);
}

REFLECT_TYPE(RollingSawProjectile);
