#pragma once
// A close-range attack trigger: looks along a short ray in front of the mob for the knife and
// raises the attack's start, and its end at the first look after the cool-down that misses.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/world/mobs/ai/MobAIModuleBase.h"
#include "game/world/objects/SceneEvent.h"

namespace engine {
class Transform;
}

class MobMeleeAttackAIModule : public MobAIModuleBase {
public:
    engine::Vector3 checkRayOffset;
    engine::Vector3 checkRayDir{1, 0, 0};  // direction and length, in the face's space
    float attackCooldown = 5.0f;
    engine::Ref<engine::Transform> faceTransform;
    SceneEvent OnAttackStart;
    SceneEvent OnAttackEnd;

    bool IsAttacking() const { return isAttacking; }
    // The face; the mob's own object when unset, kept from then on.
    engine::Transform* FaceTransform();

    void Init(BaseMob*) override {}
    void UpdateAI() override;

    static void Reflect(engine::TypeBuilder<MobMeleeAttackAIModule>& t);

private:
    bool isAttacking = false;
    double lastAttackTime = 0.0;
};
