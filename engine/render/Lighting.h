#pragma once
// Lighting: one directional light plus ambient light, read from the global shader
// values "_LightDirection", "_LightColor" and "_AmbientLight" (defaults when unset). The game's
// "_CustomLightDir", the direction towards the light, wins over "_LightDirection" when set.
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Lighting {
    Vector3 direction;  // the way the light travels, unit length
    Color light;
    Color ambient;

    // The light as the globals stand now; read once per frame, not per vertex.
    static Lighting Current();
    // base lit from a surface facing normal (any length); alpha is kept.
    Color Shade(Color base, Vector3 normal) const;
    // The same in two bands: fully lit where the light reaches, ambient only elsewhere.
    Color ShadeToon(Color base, Vector3 normal) const;
};

}  // namespace engine
