#pragma once
// The thrown knife: a rigid body on the plane z = 0 that spins about the world forward axis
// in flight and is either stuck in a surface (kinematic, parented to the surface's object)
// or free. It tests every contact for stick or bounce, deals and takes damage, and raises
// events for each of these; KnifeController passes them on.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Routine.h"
#include "game/core/PoolableBehaviour.h"
#include "game/knife/Blade.h"
#include "game/progression/data/AbstractScriptableSkill.h"
#include "game/progression/data/BuffableValue.h"
#include "game/progression/data/KnifeData.h"
#include "game/progression/data/KnifeStats.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/DamageData.h"
#include "game/world/objects/IStuckBody.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class Blinker;
class CollisionMaterial;
class CustomPivot;
class IDamagable;
class KnifeDataDependency;
class KnifeTrigger;

class Knife : public PoolableBehaviour, public IStuckBody {
public:
    static constexpr int ACTIVE_LAYER = 8;    // a free knife
    static constexpr int DISABLED_LAYER = 9;  // a stuck knife, and the blades for one step at launch
    static constexpr int DUMMY_LAYER = 18;    // a dummy copy
    static constexpr int UNSTUCK_BODY_FIX_UPD_WAIT_COUNTS = 3;
    static constexpr int UNSTUCK_BLADES_FIX_UPD_WAIT_COUNTS = 1;
    static constexpr float TRIGGER_TIME_THRESH = 1.0f;  // seconds
    static constexpr float DRAG_ROTATION = 5.0f;
    static constexpr float STUCK_FAIL_TIMER = 0.15f;     // seconds
    static constexpr float COLLISION_STAY_TIMER = 0.5f;  // seconds
    static constexpr float INERTIA_FADE_SPEED = 10.0f;
    static constexpr float FAIL_DAMAGE_MULTIPLIER = 0.1f;
    static constexpr float UNSTUCK_WAIT = 0.05f;  // seconds of game time at the end of a launch

    // ---- editor data ----
    engine::Ref<engine::RigidBody> rigidbody;
    float angularSpeed = 0.0f;  // degrees per second
    float minForce = 0.0f;      // an impulse must be longer than this to throw
    float stuckDepth = 0.0f;    // depth the stick test must exceed

    // ---- events ----
    // The knife, the throw force before the buff, the signed spin, the material it left.
    engine::Event<Knife*, engine::Vector2, float, CollisionMaterial*> Throwed;
    engine::Event<const CollisionInfo&> Collided;            // every handled contact
    engine::Event<const CollisionInfo&> ReactedToCollision;  // a stick or a failed bounce
    engine::Event<TransformPointDataPtr> Placed;
    engine::Event<KnifeTrigger*> TriggerEntered;
    engine::Event<KnifeTrigger*> TriggerExited;
    engine::Event<int, bool> Damaged;  // damage, dodgable
    engine::Event<const CollisionInfo&, DamageData> OtherObjectDamaged;
    engine::Event<> Dodged;

    std::vector<Blade> blades;
    engine::Ref<CustomPivot> defaultStuckAnchor;  // may be none
    float failsSkipTime = 1.0f;                   // seconds after a throw in which bounces are forgiven
    int maxFailCollisionsSkipCount = 5;           // forgiven bounces per throw

    // ---- operations ----
    // Called by the level after taking the knife from the pool.
    void Init(KnifeData* knifeData);
    // Thrown only while stuck, not already launching, and with |force| > minForce.
    void Throw(engine::Vector3 force, engine::Vector3 throwPlaneNormal);
    // Sticks the knife at a point (spawn, respawn, teleport) and aligns it.
    void PlaceTo(TransformPointDataPtr transformPointData);
    // Frees a stuck knife without a throw; raises nothing.
    void Unstuck() override;
    void Fail() { isFailed = true; }
    // An impulse at a world point.
    void ApplyForce(engine::Vector3 force, engine::Vector3 position);
    void DragRotation(float dt);
    void SetThrowBuff(float throwBuff) { throwForceBuff = throwBuff; }
    void ResetThrowBuff() { throwForceBuff = 1.0f; }
    void CopyPropertiesFrom(Knife* sourceKnife);
    void SetAsDummy();
    // Detached, then back to the main scene's pool.
    void PushToPool() override;

    // ---- stats, skills and damage ----
    BuffableInt& Hp() { return hp; }
    BuffableInt& DamagePower() { return damagePower; }
    BuffablePercent& CritHitProbability() { return critHitProbability; }
    BuffablePercent& CritHitAdditioanlDamage() { return critHitAdditioanlDamage; }
    BuffablePercent& DodgeProbability() { return dodgeProbability; }
    BuffableFloat& MagnetRadius() { return magnetRadius; }
    // The six stats as skills change them.
    KnifeStats Stats();
    void AddSkill(AbstractScriptableSkill* skill);
    void RemoveSkill(AbstractScriptableSkill* skill);
    const std::vector<engine::Ref<AbstractScriptableSkill>>& Skills() const { return skills; }
    // Damage taken: ignored while invincible; a dodgable hit may be dodged.
    void ApplyDamage(int damage, bool dodgable);
    void MakeInvincible(float invincibleTime);
    bool IsInvincible() const;

    // ---- state ----
    static bool IsOnKnifeLayer(const engine::GameObject* object);
    // Objects among root and its descendants (inactive ones included) with a physics
    // collider or a polygon collider: collider objects first in hierarchy order.
    static std::vector<engine::Ref<engine::GameObject>> GetKnifeCollidersObjects(engine::GameObject* root);
    const std::vector<engine::Ref<engine::GameObject>>& CollidersObjects();
    std::vector<Blade>& Blades() { return blades; }
    // Every blade, in order, whose object is itself active and holds the collider's object;
    // the list is reused and valid until the next call.
    const std::vector<Blade*>& GetBladesByCollider(const engine::Collider* collider);
    bool IsStucked() const { return isStucked; }
    bool IsFailed() const { return isFailed; }
    float SignedAngularSpeed() const { return signedAngularSpeed; }
    KnifeData* GetKnifeData() const { return knifeData.get(); }
    const TransformPointDataPtr& CurrentPointData() const { return currentPointData; }
    float ThrowForceBuff() const { return throwForceBuff; }
    // Thrown and not yet free of the launch (still counted as stuck).
    bool IsLaunching() const;

    // ---- engine entry points ----
    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<Knife>& t);

protected:
    // The launch itself; StableKnife adds its stabilisation.
    virtual void ThrowInner(engine::Vector3 throwForce, engine::Vector3 throwPlaneNormal, float multiplier);

    // Game time now, in seconds.
    static float Now();
    bool IsKinematic() const;

private:
    friend struct KnifeTestAccess;

    void Stuck(TransformPointDataPtr point);
    void SetParent(engine::Transform* newParent);
    static void SetLayer(const std::vector<engine::Ref<engine::GameObject>>& objects, int layer);
    void SetBladesLayer(int layer);
    engine::Routine ThrowUnstuckRoutine(engine::Vector3 throwForce);
    engine::Routine InertiaRoutine(CollisionInfo info);
    void HandleTriggerExit(KnifeTrigger* trigger);

    void HandleCollision(const engine::Collision& collision);
    bool IgnoreCollision(const engine::Collision& collision) const;
    void CheckFailDamage(IDamagable* damagable, const CollisionInfo& info);
    DamageData GetDamageData(bool failDamage);
    void UpdateData();
    const std::vector<engine::Ref<KnifeDataDependency>>& DataDependencies();

    std::vector<engine::Ref<engine::GameObject>> collidersObjects;
    bool collidersObjectsFound = false;
    std::vector<engine::Ref<KnifeDataDependency>> dataDependencies;
    bool dataDependenciesFound = false;
    engine::Ref<Blinker> blinker;
    float collisionEnterTime = 0.0f;
    float collisionStayTime = 0.0f;
    float lastTriggerEnterTime = 0.0f;
    float throwTime = 0.0f;
    int failsCounter = 0;
    TransformPointDataPtr currentPointData;
    BuffableInt damagePower;
    BuffablePercent critHitProbability;
    BuffablePercent critHitAdditioanlDamage;
    BuffablePercent dodgeProbability;
    BuffableInt hp;
    BuffableFloat magnetRadius;
    std::vector<Blade*> bladesResult;
    std::vector<engine::Ref<AbstractScriptableSkill>> skills;
    engine::Ref<KnifeTrigger> lastEnterTrigger;
    double invincibleEndTime = std::numeric_limits<float>::lowest();
    bool failDamageApplied = false;
    float throwForceBuff = 1.0f;
    engine::Ref<KnifeData> knifeData;
    bool isStucked = false;
    bool isFailed = false;
    float signedAngularSpeed = 0.0f;
    engine::RoutineHandle launchRoutine;
};
