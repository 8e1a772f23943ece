#pragma once
// The thrown knife's six buffable stats as a skill changes them. The knife hands its own
// values through this view, so skills do not depend on the knife's scene component.
#include "game/progression/data/BuffableValue.h"

struct KnifeStats {
    BuffableInt& Hp;
    BuffableInt& DamagePower;
    BuffablePercent& CritHitProbability;
    BuffablePercent& CritHitAdditioanlDamage;
    BuffablePercent& DodgeProbability;
    BuffableFloat& MagnetRadius;
};
