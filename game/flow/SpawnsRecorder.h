#pragma once
// Keeps the spawn history of the current level.
#include "engine/runtime/Component.h"

class SpawnsRecorder : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SpawnsRecorder>& t) { t.Base<engine::Behaviour>(); }
};
