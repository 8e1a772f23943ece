#pragma once
// Everything the knife, projectiles, traps and mobs can hurt takes its hits through this.
#include "game/world/objects/DamageData.h"

namespace engine {
class GameObject;
}

class IDamagable {
public:
    virtual ~IDamagable() = default;
    virtual bool IsAlive() const = 0;
    virtual void ApplyDamage(DamageData damage) = 0;
    // The scene object that carries the implementing component.
    virtual engine::GameObject* gameObject() const = 0;
};
