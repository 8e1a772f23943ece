#pragma once
// Marks a component of the level's root object as one of the level's rules or counters.
// Mode components are found on the root by type; a missing one means the rule is off.
#include "engine/runtime/Component.h"

class BaseModeComponent : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BaseModeComponent>& t) { t.Base<engine::Behaviour>(); }
};
