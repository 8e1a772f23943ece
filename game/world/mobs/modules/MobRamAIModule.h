#pragma once
// A charger: rushes at the knife when it comes near, smashes a knife its sensor touches
// (unstuck and hurt, no dodge) and backs off after one of its knife damagers has hit.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/world/mobs/ai/MobMoveAIModuleBase.h"
#include "game/world/objects/IAttackData.h"

class DamagableObject;
class KnifeController;
class KnifeDamager;
class PhysicsCastSensor;
class SpawnRecordEraser;
namespace engine {
struct RaycastHit;
}

class MobRamAIModule : public MobMoveAIModuleBase, public IAttackData {
public:
    enum class AiState : uint8_t { Idle = 0, Attack = 1 };

    float triggerRadius = 0.0f;
    int attackPower = 0;
    float attackCoolDown = 0.0f;
    float rollBackDistance = 0.0f;
    engine::Ref<PhysicsCastSensor> physicsCastSensor;

    AiState State() const { return aiState; }
    engine::Vector3 FollowPos() const { return followPos; }
    int Attack() const override { return attackPower; }

    void Init(BaseMob* mob) override;
    void UpdateAI() override;
    void HandleSmashSensorCast(const engine::RaycastHit& hit);
    void HandleKnifeDamage();
    void HandleMobDeath(DamagableObject* obj);
    void EraseSpawns();

    static void Reflect(engine::TypeBuilder<MobRamAIModule>& t);

private:
    void GoHome();

    engine::Ref<KnifeController> knifeController;  // injected
    float sqrTriggerRadius = 0.0f;
    engine::Vector3 initialPos;
    engine::Vector3 followPos;
    AiState aiState = AiState::Idle;
    double lastAttackTime = 0.0;
    std::vector<engine::Ref<KnifeDamager>> knifeDamagers;
    std::vector<engine::Ref<SpawnRecordEraser>> spawnErasers;
};
