#pragma once
// A breakable surface's volume: its outline's area times its thickness.
#include "game/world/objects/destructibles/glass/BreakableSurface.h"
#include "game/world/objects/destructibles/glass/FloatingObjectVolumeBase.h"

class FloatingBreakableSurfaceVolume : public FloatingObjectVolumeBase {
public:
    engine::Ref<Shard::BreakableSurface> bs;

    float Value() override;

    static void Reflect(engine::TypeBuilder<FloatingBreakableSurfaceVolume>& t);
};
