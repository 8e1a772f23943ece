#pragma once
// A walker that picks the nearest living object tagged "MobAttackTarget" and hurts it at close
// range. It does not walk to its target by itself: it hits what its modules bring it near.
#include <vector>

#include "engine/core/Object.h"
#include "game/world/mobs/ground/GroundMob.h"

class AttackingGroundMob : public GroundMob {
public:
    static constexpr float UPDATE_TARGET_DELTA = 1.0f;
    static constexpr const char* ATTACK_TAG = "MobAttackTarget";

    float attackCooldown = 0.0f;
    int attackPower = 0;
    float attackDistance = 0.0f;  // in the X-Y plane

    DamagableObject* CurrentTarget() const { return currentTarget.get(); }
    const std::vector<engine::Ref<DamagableObject>>& Targets() const { return targets; }

    // The moving enable step, then the candidates as the scenes hold them now.
    void OnEnable() override;
    void UpdateInternal() override;
    void UpdateTargetsList();
    bool NeedUpdateTarget() const;
    // The nearest living candidate in the X-Y plane; the dead and destroyed are passed over.
    void UpdateCurrentTarget();
    bool CanAttack() const;
    void Attack();

    static void Reflect(engine::TypeBuilder<AttackingGroundMob>& t);

private:
    float XYSqrDistanceTo(const DamagableObject* target) const;

    double lastAttackTime = 0.0;
    double updateTargetTime = 0.0;
    std::vector<engine::Ref<DamagableObject>> targets;
    engine::Ref<DamagableObject> currentTarget;
};
