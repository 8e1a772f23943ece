#pragma once
// The mortar mob: a plain body; it fires through the modules placed on it.
#include "game/world/mobs/BaseMob.h"

class SawMortar : public BaseMob {
public:
    static void Reflect(engine::TypeBuilder<SawMortar>& t) { t.Base<BaseMob>(); }
};
