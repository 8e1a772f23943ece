#pragma once
// An optional side task of a level that is not a win condition.
#include "engine/runtime/Component.h"

class BaseModeMission : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BaseModeMission>& t) { t.Base<engine::Behaviour>(); }
};
