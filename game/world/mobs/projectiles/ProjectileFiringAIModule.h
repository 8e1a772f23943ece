#pragma once
// Fires at the knife through a projectile spawner while the knife is within a ring of
// distances, at most once per cool-down; the first shot waits a full cool-down after the knife
// appears. It lends its power to the spawner's shots.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/world/mobs/ai/MobAIModuleBase.h"
#include "game/world/objects/IAttackData.h"
#include "game/world/objects/SceneEvent.h"

class KnifeController;
class ProjectileSpawner;
namespace engine {
class Transform;
}

class ProjectileFiringAIModule : public MobAIModuleBase, public IAttackData {
public:
    int attackPower = 1;
    float reloadCooldown = 0.0f;  // seconds after a shot before it is reloaded
    float attackCooldown = 0.0f;  // minimum seconds between shots
    float maxAttackRadius = 0.0f;
    float minAttackRadius = 0.0f;
    engine::Ref<ProjectileSpawner> projectileSpawner;
    bool considerDistanceFromSpawner = false;
    SceneEvent OnAttack;
    SceneEvent OnReload;

    bool TargetSeen() const { return targetSeen; }
    bool Reloaded() const { return reloaded; }
    int Attack() const override { return attackPower; }

    void Init(BaseMob* mob) override;
    void UpdateAI() override;
    virtual void AttackTarget(engine::Vector3 targetPos);

    static void Reflect(engine::TypeBuilder<ProjectileFiringAIModule>& t);

protected:
    engine::Ref<KnifeController> knifeController;  // injected

private:
    float maxSqrAttackRadius = 0.0f;
    float minSqrAttackRadius = 0.0f;
    double lastShotTime = 0.0;
    bool reloaded = true;
    bool targetSeen = false;
    engine::Ref<engine::Transform> searchCenter;
};
