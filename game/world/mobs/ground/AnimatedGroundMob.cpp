/*
 * Couples walking, attacking and being stunned to animator triggers and two coroutines. A physics
 * step walks the body along X and sets the move blend; AttackStart halts the walk, the hit event
 * opens the attack volume for a frame, and AttackEnd walks on. Damage halts the walk too, and a
 * timed routine resumes it. Death ends both routines before the parts are released.
 */
#include "game/world/mobs/ground/AnimatedGroundMob.h"

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"

void AnimatedGroundMob::OnEnable() {
    MovingMob::OnEnable();
    if (attackTrigger) attackTrigger->SetEnabled(false);
}

void AnimatedGroundMob::MoveCycle(float deltaTime) {
    const engine::Vector3 offset = movePosition - BodyPosition();
    const float direction = offset.x > 0.0f ? 1.0f : -1.0f;
    const float distance = offset.magnitude();
    if (distance <= movingDistanceThresh) return;  // the blend keeps its last value
    // The remaining distance doubles as the pace, capped at speed. With speed 2, a target 5 units
    // away gives pace 2 and blend 1, while one 0.5 away gives pace 0.5 and blend 0.25.
    const float pace = engine::Mathf::Clamp(distance, 0.0f, speed);
    if (animator && speed > 0.0f) animator->SetFloat(MoveBlendAnimId, pace / speed);
    if (modelRoot) modelRoot->SetForward(engine::Vector3::right() * direction);
    Move({direction * pace * deltaTime, 0.0f, 0.0f});
}

void AnimatedGroundMob::Move(engine::Vector3 moveVector) {
    if (rigidbody) rigidbody->MovePosition(rigidbody->position() + moveVector);
}

void AnimatedGroundMob::StartMove() {
    MovingMob::StartMove();
    if (!dead_) SetTrigger(MoveAnimTriggerId);
}

void AnimatedGroundMob::StopMove() {
    MovingMob::StopMove();
    SetTrigger(IdleAnimTriggerId);
}

void AnimatedGroundMob::AttackStart() {
    if (aiState == MobAIState::Damage || dead_) return;
    // The base version is called on purpose: the override would also set the Idle trigger, which
    // would compete with Attack.
    MovingMob::StopMove();
    SetTrigger(AttackAnimTriggerId);
    AttackStarted.Raise();
}

void AnimatedGroundMob::AttackEnd() {
    StartMove();
}

void AnimatedGroundMob::OnHitAnimationEvent() {
    if (dead_) return;
    // Ends a hit still in progress, so its pending switch-off cannot cut this one short.
    StopRoutine(hitRoutine);
    hitRoutine = StartRoutine(HitRoutine());
    Hit.Raise();
}

engine::Routine AnimatedGroundMob::HitRoutine() {
    if (attackTrigger) attackTrigger->SetEnabled(true);
    co_await engine::NextFrame();
    if (attackTrigger) attackTrigger->SetEnabled(false);
}

void AnimatedGroundMob::ApplyDamage(DamageData damage) {
    MovingMob::ApplyDamage(damage);
    // If the base call has killed the mob, OnDie has already stopped the routines, and a stun
    // started now would outlive that.
    if (dead_) return;
    // A new hit restarts the stun instead of adding to it: hits at 0 and 1.5 seconds end it at
    // 3.5.
    StopRoutine(damageRoutine);
    damageRoutine = StartRoutine(DamageRoutine());
}

engine::Routine AnimatedGroundMob::DamageRoutine() {
    MovingMob::StopMove();
    aiState = MobAIState::Damage;
    SetTrigger(DamageAnimTriggerId);
    co_await engine::WaitForSeconds(DAMAGE_TIME);
    aiState = MobAIState::Move;
    StartMove();
}

void AnimatedGroundMob::OnDie() {
    // The attack and the stun end with the mob, before its death routine starts.
    StopRoutine(hitRoutine);
    StopRoutine(damageRoutine);
    if (attackTrigger) attackTrigger->SetEnabled(false);
    MovingMob::OnDie();
    // MovingMob::OnDie calls the virtual StopMove, which still sends Idle to the animator, so the
    // animator is switched off only after it.
    if (animator) animator->SetEnabled(false);
    for (const auto& ref : physicalParts) {
        engine::RigidBody* part = ref.get();
        if (!part) continue;
        // Detached first, so that the part no longer follows the mob's transform once physics
        // drives it.
        part->transform()->SetParent(nullptr, true);
        part->SetIsKinematic(false);
        part->gameObject()->SetLayer(DEAD_PARTS_LAYER);
    }
}

void AnimatedGroundMob::SetTrigger(int id) {
    if (animator) animator->SetTrigger(id);
}

void AnimatedGroundMob::Reflect(engine::TypeBuilder<AnimatedGroundMob>& t) {
    t.Base<MovingMob>()
        .Field("animator", &AnimatedGroundMob::animator)
        .Field("modelRoot", &AnimatedGroundMob::modelRoot)
        .Field("attackTrigger", &AnimatedGroundMob::attackTrigger)
        .Field("physicalParts", &AnimatedGroundMob::physicalParts)
        .Method("AttackStart", &AnimatedGroundMob::AttackStart)
        .Method("AttackEnd", &AnimatedGroundMob::AttackEnd)
        .Method("OnHitAnimationEvent", &AnimatedGroundMob::OnHitAnimationEvent);
}

REFLECT_TYPE(AnimatedGroundMob);
