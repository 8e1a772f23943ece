#pragma once
// One hit: how strong, from whom, where, and how many hit points it takes.
#include <cstdint>

#include "engine/core/Reflection.h"
#include "engine/core/Vector3.h"

enum class DamagePowerType : uint8_t {
    Scratch = 0,   // the knife bounced off
    Normal = 1,    // every source but the knife uses it
    Critical = 2,  // a critical hit of the knife
};

struct DamageData {
    DamagePowerType powerType = DamagePowerType::Normal;
    bool fromPlayer = false;
    engine::Vector3 position;  // world point of the hit; zero unless the knife set it

    DamageData() = default;
    // A Normal hit, not from the player, at the origin; also the conversion from an integer.
    DamageData(int damage) : damage_(damage) {}  // NOLINT(google-explicit-constructor)
    DamageData(int damage, DamagePowerType power, bool fromPlayer, engine::Vector3 position = {})
        : powerType(power), fromPlayer(fromPlayer), position(position), damage_(damage) {}

    int Damage() const { return damage_; }

    static void Reflect(engine::TypeBuilder<DamageData>& t);

private:
    int damage_ = 0;
};
