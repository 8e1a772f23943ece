/*
 * Drives a turret through aiming, firing and reloading, with two more states for a knife stuck in
 * it. The state steps do not rotate anything themselves: they write the wanted direction to
 * targetGunDir, and TurnTower moves the root towards it after every step. Idle leads to Fire once
 * the aim has held long enough, Fire spends the shots and leads to Reloading, and Reload is called
 * when that timer runs out. Facing left is a negative x scale on the root, so directions are
 * multiplied by Dir() and angle limits are mirrored.
 */
#include "game/world/mobs/turrets/TurretBrainAiModule.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "game/world/mobs/projectiles/ProjectileSpawner.h"

namespace {
engine::Vector2 Xy(engine::Vector3 v) {
    return {v.x, v.y};
}
}  // namespace

bool TurretBrainAiModule::FaceRight() const {
    const engine::Transform* root = turretRoot.get();
    return !root || root->localScale().x > 0.0f;
}

void TurretBrainAiModule::FlipDirection() {
    engine::Transform* root = turretRoot.get();
    if (!root) return;
    engine::Vector3 scale = root->localScale();
    scale.x = -scale.x;
    root->SetLocalScale(scale);
    engine::Vector3 euler = root->localEulerAngles();
    // Mirroring the angle along with the scale keeps the gun's elevation: raised 30 degrees to the
    // right, it ends up raised 30 degrees to the left.
    euler.z = -euler.z;
    root->SetLocalEulerAngles(euler);
}

engine::Vector3 TurretBrainAiModule::Barrel() const {
    const engine::Transform* gun = gunRoot ? gunRoot.get() : transform();
    return gun->right() * Dir();
}

engine::Vector2 TurretBrainAiModule::Gun() const {
    const engine::Transform* gun = gunRoot ? gunRoot.get() : transform();
    return Xy(gun->position());
}

void TurretBrainAiModule::HanleKnifePlace(Knife* knife) {
    TurretBrainAiModuleBase::HanleKnifePlace(knife);
    // The knife may land while FireStep has the laser on, and FireStep does not run in
    // DisabledByKnife to switch it off.
    SetLaser(false);
}

void TurretBrainAiModule::UpdateAI() {
    const float dt = engine::Time::deltaTime;
    switch (aiState) {
        case AiState::Idle: IdleStep(dt); break;
        case AiState::Fire: FireStep(dt); break;
        case AiState::Reloading:
            reloadTimer -= dt;
            if (reloadTimer < 0.0f) Reload();
            break;
        case AiState::DisabledByKnife: break;
        case AiState::KnifeRemoveCooldown:
            knifeCooldownTimer -= dt;
            if (knifeCooldownTimer <= 0.0f) aiState = AiState::Idle;
            break;
    }
    // Comes after the state step, so a new targetGunDir takes effect in the same update. It runs
    // in every state, which lets the gun swing back to rest while reloading.
    TurnTower(dt);
    if (LaserOn()) UpdateLaser();
}

void TurretBrainAiModule::IdleStep(float dt) {
    const std::optional<engine::Vector3> aim = TargetAimPos();
    engine::Transform* root = turretRoot.get();
    if (!aim || !root) return;
    const engine::Vector2 k = Xy(*aim);
    if ((k - Xy(root->position())).sqrMagnitude() >= sqrAttackRadius) return;
    const engine::Vector2 g = Gun();
    engine::RaycastHit hit;
    // A clear ray to the knife buys VIEW_STATUS_UPDATE_TIME seconds of aiming before sight is
    // tested again. Aiming itself begins on the next update, as this branch always returns.
    if (targetViewUpdateStatusTimer <= 0.0f) {
        const engine::Vector2 toKnife = k - g;
        if (CanSeeTarget(engine::Ray({g.x, g.y, 0}, {toKnife.x, toKnife.y, 0}), hit))
            targetViewUpdateStatusTimer = VIEW_STATUS_UPDATE_TIME;
        return;
    }
    targetViewUpdateStatusTimer -= dt;
    const engine::Vector2 fromModule = k - Xy(transform()->position());
    const float dot = engine::Vector2::Dot(fromModule, Xy(transform()->right()));
    // With right() at (1, 0), a knife 3 units to the left gives a dot of -3, which is behind a
    // turret facing right. The turret flips for a static target if it may; otherwise it waits
    // without aiming.
    const bool behind = (dot < 0.0f && FaceRight()) || (dot > 0.0f && !FaceRight());
    if (behind && TargetStatic() && canFlipDirection)
        FlipDirection();
    else if (behind)
        return;
    targetGunDir = k - g;
    const engine::Vector3 b = Barrel();
    bool holds = false;
    if (TargetSpeed() > STATIC_TARGET_SPEED_THRESH) {
        // A moving knife needs the barrel just roughly on it: a required accuracy of 0.95 allows
        // about 18 degrees.
        holds = engine::Vector2::Dot(targetGunDir.normalized(), Xy(b)) > movingTargetRequiredAccuracy;
    } else if (CanSeeTarget(engine::Ray({g.x, g.y, 0}, b), hit)) {
        holds = true;
        // The barrel's ray already meets the static target, so aiming at the hit point stops the
        // tower from turning on towards the centre.
        targetGunDir = Xy(hit.point) - g;
    }
    if (holds) {
        aimTimer -= dt;
        if (aimTimer <= 0.0f) aiState = AiState::Fire;
    } else {
        // One update off target restarts the count, so the aim must hold without a break for
        // aimTime.
        aimTimer = aimTime;
    }
}

void TurretBrainAiModule::FireStep(float dt) {
    SetLaser(true);
    shotPrepareTimer -= dt;
    const engine::Vector2 g = Gun();
    if (const std::optional<engine::Vector3> aim = TargetAimPos()) {
        const engine::Transform* root = turretRoot.get();
        // Tracking goes on during the preparation and between shots; a knife out of reach leaves
        // the last direction in place.
        if (root && (Xy(*aim) - Xy(root->position())).sqrMagnitude() < sqrAttackRadius) targetGunDir = Xy(*aim) - g;
    }
    if (shotPrepareTimer > 0.0f) return;
    // Undoes the switch at the top within the same call, so the laser shows just while the shot is
    // being prepared.
    SetLaser(false);
    shotTimer -= dt;
    if (shotTimer > 0.0f) return;
    shotTimer = shotTime;
    // The timer runs out once more than there are shots: with 2 left, the first two expiries fire
    // and the third starts the reload, turning the gun back to the module's own axis.
    if (shots >= 1) {
        const engine::Transform* gun = gunRoot ? gunRoot.get() : transform();
        if (ProjectileSpawner* spawner = projectileSpawner.get()) spawner->Fire(gun->position() + Barrel());
        --shots;
    } else {
        aiState = AiState::Reloading;
        targetGunDir = Xy(transform()->right() * Dir());
    }
}

void TurretBrainAiModule::TurnTower(float dt) {
    engine::Transform* root = turretRoot.get();
    if (!root || targetGunDir.sqrMagnitude() <= 0.0f) return;
    const engine::Vector3 facing = root->right() * Dir();
    const engine::Vector2 target = targetGunDir.normalized();
    const float a = engine::Vector3::SignedAngle(facing, {target.x, target.y, 0}, engine::Vector3::forward());
    if (a == 0.0f || std::isnan(a)) return;
    // A full step is rotationSpeed degrees per second; under one degree of error it shrinks with
    // the error, which damps swinging around the target.
    const float step = std::min(1.0f, std::fabs(a)) * (a > 0.0f ? 1.0f : -1.0f) * dt * rotationSpeed;
    root->SetLocalRotation(root->localRotation() * engine::Quaternion::AngleAxis(step, engine::Vector3::forward()));
    engine::Vector3 euler = root->localEulerAngles();
    // Brings the angle into a signed range before the clamp: with limits of -20 and 45, 350 has to
    // count as -10, or it would be clamped to 45.
    float z = euler.z > 180.0f ? euler.z - 360.0f : euler.z;
    // Facing left swaps and negates the limits, so -20 to 45 becomes -45 to 20. The std::max calls
    // keep the low bound from exceeding the high one.
    z = FaceRight() ? std::clamp(z, minMaxAngles.x, std::max(minMaxAngles.x, minMaxAngles.y))
                    : std::clamp(z, -minMaxAngles.y, std::max(-minMaxAngles.y, -minMaxAngles.x));
    euler.z = z;
    root->SetLocalEulerAngles(euler);
}

void TurretBrainAiModule::UpdateLaser() {
    const engine::Transform* gun = gunRoot ? gunRoot.get() : transform();
    engine::RaycastHit hit;
    // With nothing hit, the beam is shortened by the gun's distance from the module: a radius of
    // 10 and a gun 1 unit away give 9.
    float length = 0.0f;
    if (engine::Physics::Raycast(engine::Ray(gun->position(), Barrel()), hit, attackRadius, targetViewRayMask,
                                 engine::QueryTriggerInteraction::Ignore))
        length = hit.distance;
    else
        length = attackRadius - (Xy(transform()->position()) - Xy(gun->position())).magnitude();
    UpdateLaserPositions(length);
}

void TurretBrainAiModule::UpdateLaserPositions(float length) {
    engine::LineRenderer* l = laser.get();
    if (!l) return;
    const engine::Transform* gun = gunRoot ? gunRoot.get() : transform();
    const engine::Vector3 origin = gun->position();
    l->SetPosition(0, origin);
    // right() has to be signed by Dir() here as in Barrel, or the beam would leave backwards when
    // the turret faces left.
    l->SetPosition(1, origin + gun->right() * (Dir() * length));
}

REFLECT_TYPE(TurretBrainAiModule);
