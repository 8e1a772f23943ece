#pragma once
// The body of every enemy of a level: a damageable object that the bot's attack brain aims
// at. Its death routine, per-frame step and movement come with the mobs themselves.
#include "game/world/damage/DamagableObject.h"

class BaseMob : public DamagableObject {
public:
    static void Reflect(engine::TypeBuilder<BaseMob>& t);
};
