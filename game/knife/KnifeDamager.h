#pragma once
// A solid or trigger object that hurts the knife on contact, with its own damage or the
// attack of the attacker it acts for. A knife is hurt at most once per physics step by one
// damager, however many paths (the stick test, the body contact, each blade in a trigger)
// report the touch.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/runtime/GameObject.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/objects/IAttackData.h"

class Knife;

class KnifeDamager : public CollisionObject {
public:
    engine::Event<> Damaged;  // after each damage dealt
    bool damageKnifeIfFailed = false;
    bool useAttackDataProvider = false;
    int damage = 1;
    engine::Ref<engine::GameObject> attackDataProviderObject;

    void SetDamage(int dmg) { damage = dmg; }
    // The damage a hit deals now: the provider's attack when used and found, else damage.
    int Damage() const;
    // False for no knife, a failed knife unless damageKnifeIfFailed, or a knife this damager
    // already hurt in this physics step.
    bool TryDamageKnife(Knife* knife);

    void Awake() override;
    // A knife contact from the stick test: the hit, then particles whatever came of it;
    // no Collided is raised.
    void OnCollision(CollisionInfo collisionInfo) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<KnifeDamager>& t);

private:
    bool DamagedInThisStep(const Knife* knife);

    engine::Ref<IAttackData> attackData;
    double damageStep = -1.0;                     // the physics step of the knives below
    std::vector<engine::Ref<Knife>> damagedKnives;  // hurt in that step
};
