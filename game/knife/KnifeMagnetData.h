#pragma once
// An editor aid: the magnet radius to draw as a wire sphere around an object's centre of mass.
// Nothing reads it at run time.
#include "engine/runtime/Component.h"
#include "game/progression/data/BuffableValue.h"

class KnifeMagnetData : public engine::Behaviour {
public:
    BuffableFloat radius;

    static void Reflect(engine::TypeBuilder<KnifeMagnetData>& t);
};
