#pragma once
// A body that does not move; its brain part goes dark at death.
#include "engine/core/Object.h"
#include "game/world/mobs/BaseMob.h"

namespace engine {
class GameObject;
}

class StaticMob : public BaseMob {
public:
    engine::Ref<engine::GameObject> brainObject;

    void OnDie() override;

    static void Reflect(engine::TypeBuilder<StaticMob>& t);
};
