/*
 * Collects pickups during the mob's life and gives them back at its death. The inherited sphere
 * cast feeds HandleCastHit, which hides each pickup and keeps a reference in gathered; the Died
 * event then empties that list into the world.
 */
#include "game/world/mobs/modules/MobCoinsCollectorModule.h"

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "game/world/mobs/BaseMob.h"
#include "game/world/pickups/GatherableObject.h"

void MobCoinsCollectorModule::Init(BaseMob* mob) {
    gathered.clear();
    mob->Died.Subscribe(this, &MobCoinsCollectorModule::HandleMobDeath);
}

void MobCoinsCollectorModule::HandleCastHit(engine::GameObject* hitObject) {
    GatherableObject* pickup = hitObject ? hitObject->GetComponent<GatherableObject>() : nullptr;
    if (!pickup) return;
    pickup->gameObject()->SetActive(false);
    gathered.emplace_back(pickup);
}

void MobCoinsCollectorModule::HandleMobDeath(DamagableObject*) {
    // The drop centre sits two radii above the cast's start, so the random spread cannot reach
    // down to it: with radius 1, pickups land 1 to 3 units above.
    const engine::Vector3 mouth = Root()->TransformPoint(position) + engine::Vector3(0.0f, 2.0f * radius, 0.0f);
    for (const auto& ref : gathered) {
        GatherableObject* pickup = ref.get();
        // A pickup may have gone while it was held, so dead references are skipped.
        if (!pickup) continue;
        pickup->gameObject()->SetActive(true);
        const float rx = engine::Random::Range(-radius, radius);
        const float ry = engine::Random::Range(-radius, radius);
        pickup->transform()->SetPosition(mouth + engine::Vector3(rx, ry, 0.0f));
    }
    gathered.clear();
}

void MobCoinsCollectorModule::Reflect(engine::TypeBuilder<MobCoinsCollectorModule>& t) {
    t.Base<MobSphereCastModule>();
}

REFLECT_TYPE(MobCoinsCollectorModule);
