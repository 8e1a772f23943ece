#pragma once
// A charge that blows up at every activation: it breaks panes, damages and pushes what is in
// reach, may hurt the knife, clears the ground cells around it, plays its effect and hides its
// model.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/core/PoolableParticles.h"
#include "game/world/objects/ActivatableObject.h"

namespace engine {
class GameObject;
}

class Dynamite : public ActivatableObject {
public:
    static constexpr float UP_MULT = 0.2f;  // upper bound of the random lift, as a share of force

    float force = 0.0f;   // speed change given to bodies
    float radius = 0.0f;  // reach of every effect
    int damage = 0;
    int knifeDamage = 0;  // 0 or less: none
    bool damageOnlyStuckedKnife = false;
    bool destroyGrounds = false;
    engine::Ref<PoolableParticles> explosionEffect;
    engine::Ref<engine::GameObject> meshRoot;

    const std::vector<engine::Vector3>& ExplosionGrid() const { return explosionGrid; }

    void Activate(engine::GameObject* activator) override;
    void Deactivate(engine::GameObject* deactivator) override;
    void Explode();
    // Given to central grids while they rebuild after a blast: a knife stuck in a block that is
    // about to go is freed first.
    static void RestuckKnifeOnGroundBlockDestroy(engine::GameObject* block, int cellIndex);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<Dynamite>& t);

private:
    bool InReach(engine::Vector3 p, engine::Vector3 center) const;
    void BreakSurfaces(engine::Vector3 center);
    void DamageObjects(engine::Vector3 center);
    void PushBodies(engine::Vector3 center);
    void DamageKnife(engine::Vector3 center);
    void DestroyGrounds(engine::Vector3 center);

    std::vector<engine::Vector3> explosionGrid;
};
