#pragma once
// A marker component of binding set-ups; no behaviour.
#include "engine/runtime/Component.h"

class BindingData : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BindingData>& t) { t.Base<engine::Behaviour>(); }
};
