#pragma once
// A healer: keeps one damageable object topped up. It moves to it while it is hurt, heals it
// every healCooldown seconds while in reach (or touching its trigger sphere) and goes home when
// the object is whole, dead or gone.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Routine.h"
#include "game/world/mobs/ai/MobMoveAIModuleBase.h"

class DamagableObject;
class PoolableParticles;
namespace engine {
class Collider;
}

class MobHealingAIModule : public MobMoveAIModuleBase {
public:
    enum class AiState : uint8_t { Idle = 0, MoveToTarget = 1, Heal = 2 };
    static constexpr float HEAL_DISTANCE_THRESH = 1.0f;  // extra reach while healing

    engine::Ref<DamagableObject> objectToHeal;
    float healDistance = 0.0f;
    int healValue = 0;
    int healCooldown = 0;  // seconds
    engine::Ref<PoolableParticles> healEffectPrefab;

    AiState State() const { return aiState; }
    bool IsHealing() const;

    void Init(BaseMob* mob) override;
    void UpdateAI() override;
    void SetAiState(AiState newAiState);
    void StartHeal();
    void StopHeal();
    void HandleMobDestruct(DamagableObject* obj);
    void OnTriggerStay(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<MobHealingAIModule>& t);

private:
    engine::Routine HealRoutine();

    double lastHealTime = 0.0;
    bool healTriggerActive = false;
    engine::Vector3 initialPos;
    engine::RoutineHandle healRoutine;
    AiState aiState = AiState::Idle;
};
