#pragma once
// What every turret brain shares: the tuning, the state and its timers, the knife seen through
// view rays, and the weak spot (a knife stuck in the brain switches the turret off until it
// leaves and a cool-down has passed).
#include <cstdint>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "game/world/mobs/ai/MobAIModuleBase.h"
#include "game/world/objects/IAttackData.h"

class Knife;
class KnifeController;
class PlaceTransformNotificationReciever;
class ProjectileSpawner;
namespace engine {
class Transform;
}

class TurretBrainAiModuleBase : public MobAIModuleBase, public IAttackData {
public:
    enum class AiState : uint8_t { Idle = 0, Fire = 1, Reloading = 2, DisabledByKnife = 3, KnifeRemoveCooldown = 4 };

    static constexpr float VIEW_STATUS_UPDATE_TIME = 1.0f;    // seconds a sight ray counts
    static constexpr float STATIC_TARGET_SPEED_THRESH = 0.1f;  // units per second

    int attackPower = 1;
    float attackRadius = 0.0f;
    engine::Vector2 minMaxAngles;  // degrees, lower and upper
    bool attackIfInRadius = false;
    bool canFlipDirection = false;
    float rotationSpeed = 0.0f;  // degrees per second
    int projectilesPerShot = 0;
    float movingTargetRequiredAccuracy = 0.9f;
    float aimTime = 0.0f;
    float shotPrepareTime = 0.0f;
    float shotTime = 0.0f;
    float reloadTime = 0.0f;
    float knifeUnstuckCooldownTime = 0.0f;
    uint32_t targetViewRayMask = 0;
    engine::Ref<engine::Transform> turretRoot;
    engine::Ref<engine::Transform> gunRoot;
    engine::Ref<engine::LineRenderer> laser;
    engine::Ref<ProjectileSpawner> projectileSpawner;
    engine::Ref<PlaceTransformNotificationReciever> brainKnifePlaceNotificationReciever;

    AiState State() const { return aiState; }
    int ShotsLeft() const { return shots; }
    engine::Vector2 TargetGunDir() const { return targetGunDir; }
    float AttackRadius() const { return attackRadius; }
    engine::Vector2 MinMaxAngles() const { return minMaxAngles; }
    bool CanFlipDirection() const { return canFlipDirection; }

    int Attack() const override { return attackPower; }
    virtual engine::Transform* TurretRoot() const = 0;
    virtual bool FaceRight() const = 0;
    virtual void HanleKnifePlace(Knife* knife);
    void HanleKnifeRemove(Knife* knife);
    virtual void Reload();

    void Init(BaseMob* mob) override;

    static void Reflect(engine::TypeBuilder<TurretBrainAiModuleBase>& t);

protected:
    // The knife body's world centre of mass, none without a knife.
    std::optional<engine::Vector3> TargetAimPos() const;
    bool TargetStatic() const;
    float TargetSpeed() const;
    float Dir() const { return FaceRight() ? 1.0f : -1.0f; }
    // Up to attackRadius against the view mask, triggers ignored; true on a knife layer.
    bool CanSeeTarget(const engine::Ray& ray, engine::RaycastHit& hit) const;
    void SetLaser(bool on);
    bool LaserOn() const;

    engine::Ref<KnifeController> knifeController;  // injected
    AiState aiState = AiState::Idle;
    float sqrAttackRadius = 0.0f;
    float aimTimer = 0.0f;
    float reloadTimer = 0.0f;
    float shotPrepareTimer = 0.0f;
    float shotTimer = 0.0f;
    float knifeCooldownTimer = 0.0f;
    engine::Vector2 targetGunDir;
    int shots = 0;
    float targetViewUpdateStatusTimer = 0.0f;
};
