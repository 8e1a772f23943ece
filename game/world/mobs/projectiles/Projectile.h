#pragma once
// A shot that flies straight at constant speed. It hurts what it meets and ends; a flying knife
// may bat a repulsable one away, once, towards a weighted target marker.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "game/world/mobs/projectiles/ProjectileBase.h"
#include "game/world/objects/SceneEvent.h"

namespace engine {
class Collision;
}
class Knife;

class Projectile : public ProjectileBase {
public:
    int attackPower = 1;
    bool repulsable = false;
    float collisionVelocityMultiplier = 0.0f;  // share of the knife's sideways speed kept on a bat
    float speed = 0.0f;                        // 0 or less: the velocity is not held each step
    float autoAimMaxSearchDistance = 5.0f;
    float autoAimThresh = 0.5f;
    float lifetime = 5.0f;
    engine::Ref<engine::RigidBody> rigidbody;
    engine::Vector3 targetVelocity;
    SceneEvent OnDestroy;  // after each end, once the shot is back in its pool
    bool repulsed = false;
    float lifeTimer = 0.0f;

    void FlyTo(engine::Vector3 pos) override;
    void SetAttackPower(int attack) override { attackPower = attack; }
    // Ends the shot; a second call before it is taken again does nothing.
    void Destroy();
    bool IsEnded() const { return ended_; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<Projectile>& t);

private:
    void HitKnife(Knife& knife, const engine::Collision& collision);
    void BatAway(Knife& knife, const engine::Collision& collision);

    int templatePower_ = 1;  // the power the shot had when made, given back at each pooling
    bool ended_ = false;
};
