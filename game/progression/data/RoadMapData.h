#pragma once
// Marks a road-map scene; it holds nothing and does nothing.
#include "engine/runtime/Component.h"

class RoadMapData : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<RoadMapData>& t) { t.Base<engine::Behaviour>(); }
};
