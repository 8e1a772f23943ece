/*
 * Gathers the tagged candidates at enable, then on each UpdateInternal either picks the nearest
 * living one again or, while the current pick is fresh, tries to hit it. A call that picks does
 * not attack, so the hit waits for a later call. Candidates that appear after the enable are
 * unknown until UpdateTargetsList runs again.
 */
#include "game/world/mobs/ground/AttackingGroundMob.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

void AttackingGroundMob::OnEnable() {
    MovingMob::OnEnable();
    UpdateTargetsList();
}

void AttackingGroundMob::UpdateTargetsList() {
    targets.clear();
    for (DamagableObject* candidate : engine::FindObjectsOfType<DamagableObject>())
        if (candidate->enabled() && candidate->gameObject()->CompareTag(ATTACK_TAG)) targets.emplace_back(candidate);
}

void AttackingGroundMob::UpdateInternal() {
    if (NeedUpdateTarget()) {
        UpdateCurrentTarget();
        return;
    }
    if (CanAttack()) Attack();
}

bool AttackingGroundMob::NeedUpdateTarget() const {
    const DamagableObject* target = currentTarget.get();
    // A missing or dead target forces a new pick at once; a living one is kept for a second, so a
    // pick made at 10.0 is renewed from 11.0 on.
    return !target || !target->IsAlive() || engine::Time::time - updateTargetTime >= UPDATE_TARGET_DELTA;
}

void AttackingGroundMob::UpdateCurrentTarget() {
    DamagableObject* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& ref : targets) {
        DamagableObject* candidate = ref.get();
        if (!candidate || !candidate->IsAlive()) continue;
        const float d = XYSqrDistanceTo(candidate);
        // The strict comparison lets the earlier candidate in the list win a tie.
        if (!nearest || d < nearestDistance) {
            nearest = candidate;
            nearestDistance = d;
        }
    }
    // With no living candidate the old target stays. If it is dead, NeedUpdateTarget remains true
    // and the search repeats on the next call.
    if (nearest) currentTarget = nearest;
    updateTargetTime = engine::Time::time;
}

bool AttackingGroundMob::CanAttack() const {
    const DamagableObject* target = currentTarget.get();
    // Range is compared in squares: with attackDistance 2, a target 1 across and 1 up gives 2,
    // within the limit of 4.
    return target && target->IsAlive() && engine::Time::time - lastAttackTime > attackCooldown &&
           XYSqrDistanceTo(target) <= attackDistance * attackDistance;
}

// Checks neither range nor cooldown; callers ask CanAttack first.
void AttackingGroundMob::Attack() {
    if (DamagableObject* target = currentTarget.get())
        target->ApplyDamage(DamageData(attackPower, DamagePowerType::Normal, false));
    lastAttackTime = engine::Time::time;
}

float AttackingGroundMob::XYSqrDistanceTo(const DamagableObject* target) const {
    const engine::Vector3 d = target->transform()->position() - transform()->position();
    return d.x * d.x + d.y * d.y;
}

void AttackingGroundMob::Reflect(engine::TypeBuilder<AttackingGroundMob>& t) {
    t.Base<GroundMob>()
        .Field("attackCooldown", &AttackingGroundMob::attackCooldown)
        .Field("attackPower", &AttackingGroundMob::attackPower)
        .Field("attackDistance", &AttackingGroundMob::attackDistance);
}

REFLECT_TYPE(AttackingGroundMob);
