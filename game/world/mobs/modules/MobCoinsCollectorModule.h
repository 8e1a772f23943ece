#pragma once
// Swallows the pickups its cast hits and drops them again, spread above its mouth, when the
// mob dies.
#include <vector>

#include "engine/core/Object.h"
#include "game/world/mobs/modules/MobSphereCastModule.h"

class DamagableObject;
class GatherableObject;

class MobCoinsCollectorModule : public MobSphereCastModule {
public:
    const std::vector<engine::Ref<GatherableObject>>& Gathered() const { return gathered; }

    void Init(BaseMob* mob) override;
    void HandleCastHit(engine::GameObject* hitObject) override;
    void HandleMobDeath(DamagableObject* obj);

    static void Reflect(engine::TypeBuilder<MobCoinsCollectorModule>& t);

private:
    std::vector<engine::Ref<GatherableObject>> gathered;
};
