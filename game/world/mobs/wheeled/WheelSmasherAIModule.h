#pragma once
// The rolling smasher's behaviour: it rolls back and forth around its start point, turning at
// random intervals and heading home when it strays; its sensor smashes the knife; it stops for
// good once all its shields are broken, and its shields die with it.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/world/mobs/ai/MobAIModuleBase.h"

class DamagableObject;
class DestructableObject;
class PhysicsCastSensor;
class SpawnRecordEraser;
class WheelMovingMob;

class WheelSmasherAIModule : public MobAIModuleBase {
public:
    int attackPower = 0;
    float chnageMinDirectionTime = 0.0f;
    float chnageMaxDirectionTime = 0.0f;
    float maxDeviationFromStartPoint = 0.0f;  // compared with the squared distance
    engine::Ref<SpawnRecordEraser> spawnEraser;
    engine::Ref<PhysicsCastSensor> physicsCastSensor;
    std::vector<engine::Ref<DestructableObject>> destructableShields;
    float chnageDirTimer = 0.0f;

    bool CanMove() const { return canMove; }
    engine::Vector3 InitPosition() const { return initPosition; }

    void Init(BaseMob* mob) override;
    void UpdateAI() override;
    void HandleSmashSensorCast(const engine::RaycastHit& hit);
    void HandleShiedDestruction(DamagableObject* obj);
    // Kills the shields still alive, hidden ones too: a shield outliving its smasher would keep
    // a kill level from being won.
    void HandleMobDestruction();

    static void Reflect(engine::TypeBuilder<WheelSmasherAIModule>& t);

private:
    void HandleMobDied(DamagableObject* mob);

    engine::Ref<WheelMovingMob> movingMob;
    engine::Vector3 initPosition;
    bool canMove = false;
};
