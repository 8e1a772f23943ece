/*
 * Reads the surface's current area and thickness on every call, and reports a volume of 0 when bs
 * refers to no surface.
 */
#include "game/world/objects/destructibles/glass/FloatingBreakableSurfaceVolume.h"

float FloatingBreakableSurfaceVolume::Value() {
    Shard::BreakableSurface* surface = bs.get();
    return surface ? surface->Area() * surface->Thickness() : 0.0f;
}

void FloatingBreakableSurfaceVolume::Reflect(engine::TypeBuilder<FloatingBreakableSurfaceVolume>& t) {
    t.Base<FloatingObjectVolumeBase>().Field("bs", &FloatingBreakableSurfaceVolume::bs);
}

REFLECT_TYPE(FloatingBreakableSurfaceVolume);
