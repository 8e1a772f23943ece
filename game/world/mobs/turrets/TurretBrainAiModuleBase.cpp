/*
 * Holds the state, timers and target queries that concrete turret brains build their update on.
 * Init hooks the knife events and calls Reload, which arms a fresh cycle. A placed knife forces
 * the disabled state, and its removal moves on to the cool-down state. No method here counts a
 * timer down or ends the cool-down, so both are left to the derived brain.
 */
#include "game/world/mobs/turrets/TurretBrainAiModuleBase.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/world/mobs/projectiles/ProjectileSpawner.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"

void TurretBrainAiModuleBase::Init(BaseMob*) {
    // Squared once here: a later change to attackRadius reaches CanSeeTarget, which reads it
    // directly, but not this copy.
    sqrAttackRadius = attackRadius * attackRadius;
    if (PlaceTransformNotificationReciever* brain = brainKnifePlaceNotificationReciever.get()) {
        brain->Placed.Subscribe(this, &TurretBrainAiModuleBase::HanleKnifePlace);
        brain->Removed.Subscribe(this, &TurretBrainAiModuleBase::HanleKnifeRemove);
    }
    // Reload is virtual, so a derived brain's own version runs here, after the events are hooked.
    Reload();
}

// Refills the volley and its timers together, so a new cycle never starts with leftovers.
// shotTimer, knifeCooldownTimer and targetGunDir keep their values.
void TurretBrainAiModuleBase::Reload() {
    aiState = AiState::Idle;
    shots = projectilesPerShot;
    aimTimer = aimTime;
    reloadTimer = reloadTime;
    shotPrepareTimer = shotPrepareTime;
}

void TurretBrainAiModuleBase::HanleKnifePlace(Knife*) {
    // Overrides whatever state was running, even a volley; the remaining shots and timers stay as
    // they are until Reload.
    aiState = AiState::DisabledByKnife;
    // The cool-down is filled when the knife goes in; HanleKnifeRemove changes only the state and
    // does not refill it.
    knifeCooldownTimer = knifeUnstuckCooldownTime;
    if (engine::Transform* root = TurretRoot()) {
        // Resets the aim to straight ahead: a root right axis of (1, 0, 0) with Dir() at -1 gives
        // a gun direction of (-1, 0).
        const engine::Vector3 facing = root->right() * Dir();
        targetGunDir = {facing.x, facing.y};
    }
}

void TurretBrainAiModuleBase::HanleKnifeRemove(Knife*) {
    aiState = AiState::KnifeRemoveCooldown;
}

std::optional<engine::Vector3> TurretBrainAiModuleBase::TargetAimPos() const {
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    // A missing controller, knife or body all end as an empty result, so callers must test it
    // before use.
    if (!knife || !knife->rigidbody) return std::nullopt;
    return knife->rigidbody->worldCenterOfMass();
}

bool TurretBrainAiModuleBase::TargetStatic() const {
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    return knife && knife->IsStucked();
}

float TurretBrainAiModuleBase::TargetSpeed() const {
    Knife* knife = knifeController ? knifeController->GetKnife() : nullptr;
    // No target also reads as speed 0, just like a knife at rest, so speed alone does not prove
    // that a knife exists.
    return knife && knife->rigidbody ? knife->rigidbody->velocity().magnitude() : 0.0f;
}

bool TurretBrainAiModuleBase::CanSeeTarget(const engine::Ray& ray, engine::RaycastHit& hit) const {
    if (!engine::Physics::Raycast(ray, hit, attackRadius, targetViewRayMask, engine::QueryTriggerInteraction::Ignore))
        return false;
    if (!hit.collider) return false;
    const int layer = hit.collider->gameObject()->layer();
    // Only the returned hit is judged, so anything else in the mask that is hit instead counts as
    // no sight. A knife on the disabled layer still counts as seen.
    return layer == Knife::ACTIVE_LAYER || layer == Knife::DISABLED_LAYER;
}

void TurretBrainAiModuleBase::SetLaser(bool on) {
    if (engine::LineRenderer* l = laser.get()) l->SetEnabled(on);
}

bool TurretBrainAiModuleBase::LaserOn() const {
    const engine::LineRenderer* l = laser.get();
    // A missing laser reads as off, matching SetLaser, which ignores it.
    return l && l->enabled();
}

void TurretBrainAiModuleBase::Reflect(engine::TypeBuilder<TurretBrainAiModuleBase>& t) {
    t.Base<MobAIModuleBase>()
        .Interface<IAttackData>()
        .Field("attackPower", &TurretBrainAiModuleBase::attackPower)
        .Field("attackRadius", &TurretBrainAiModuleBase::attackRadius)
        .Field("minMaxAngles", &TurretBrainAiModuleBase::minMaxAngles)
        .Field("attackIfInRadius", &TurretBrainAiModuleBase::attackIfInRadius)
        .Field("canFlipDirection", &TurretBrainAiModuleBase::canFlipDirection)
        .Field("rotationSpeed", &TurretBrainAiModuleBase::rotationSpeed)
        .Field("projectilesPerShot", &TurretBrainAiModuleBase::projectilesPerShot)
        .Field("movingTargetRequiredAccuracy", &TurretBrainAiModuleBase::movingTargetRequiredAccuracy)
        .Field("aimTime", &TurretBrainAiModuleBase::aimTime)
        .Field("shotPrepareTime", &TurretBrainAiModuleBase::shotPrepareTime)
        .Field("shotTime", &TurretBrainAiModuleBase::shotTime)
        .Field("reloadTime", &TurretBrainAiModuleBase::reloadTime)
        .Field("knifeUnstuckCooldownTime", &TurretBrainAiModuleBase::knifeUnstuckCooldownTime)
        .Field("targetViewRayMask", &TurretBrainAiModuleBase::targetViewRayMask)
        .Field("turretRoot", &TurretBrainAiModuleBase::turretRoot)
        .Field("gunRoot", &TurretBrainAiModuleBase::gunRoot)
        .Field("laser", &TurretBrainAiModuleBase::laser)
        .Field("projectileSpawner", &TurretBrainAiModuleBase::projectileSpawner)
        .Field("brainKnifePlaceNotificationReciever", &TurretBrainAiModuleBase::brainKnifePlaceNotificationReciever)
        .Inject("knifeController", &TurretBrainAiModuleBase::knifeController);
}

REFLECT_TYPE(TurretBrainAiModuleBase);
