#pragma once
// A component without fields or behaviour; scenes may still name it.
#include "engine/runtime/Component.h"

class Delayed : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Delayed>& t) { t.Base<engine::Behaviour>(); }
};
