#pragma once
// An animated walker: it steps along X facing its travel, attacks when told (a hit volume
// switched on for one frame by the model's hit event), is stunned for 2 seconds by every hit it
// takes and drops its loose parts at death.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "game/world/mobs/body/MobAIState.h"
#include "game/world/mobs/body/MovingMob.h"

class AnimatedGroundMob : public MovingMob {
public:
    static inline const int IdleAnimTriggerId = engine::Animator::StringToHash("Idle");
    static inline const int MoveAnimTriggerId = engine::Animator::StringToHash("Move");
    static inline const int DamageAnimTriggerId = engine::Animator::StringToHash("Damage");
    static inline const int AttackAnimTriggerId = engine::Animator::StringToHash("Attack");
    static inline const int MoveBlendAnimId = engine::Animator::StringToHash("MoveBlend");
    static constexpr float DAMAGE_TIME = 2.0f;
    static constexpr int DEAD_PARTS_LAYER = 10;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> modelRoot;
    engine::Ref<engine::Collider> attackTrigger;
    std::vector<engine::Ref<engine::RigidBody>> physicalParts;

    engine::Event<> Hit;
    engine::Event<> AttackStarted;

    MobAIState AiState() const { return aiState; }

    // The moving enable step, then the hit volume off.
    void OnEnable() override;
    void MoveCycle(float deltaTime) override;
    void Move(engine::Vector3 moveVector);
    void StartMove() override;
    void StopMove() override;
    // Ignored while stunned or dead.
    void AttackStart();
    void AttackEnd();
    void OnHitAnimationEvent();
    // The base damage, then the stun; a dead body is not stunned.
    void ApplyDamage(DamageData damage) override;
    // Stops the attack and the stun, ends the animation and drops the parts.
    void OnDie() override;

    static void Reflect(engine::TypeBuilder<AnimatedGroundMob>& t);

private:
    engine::Routine HitRoutine();
    engine::Routine DamageRoutine();
    void SetTrigger(int id);

    MobAIState aiState = MobAIState::None;
    engine::RoutineHandle hitRoutine;
    engine::RoutineHandle damageRoutine;
};
