#pragma once
// What a floating object asks for its volume (a floating object without one uses 1).
#include "engine/runtime/Component.h"

class FloatingObjectVolumeBase : public engine::Behaviour {
public:
    virtual float Value() = 0;

    static void Reflect(engine::TypeBuilder<FloatingObjectVolumeBase>& t) { t.Base<engine::Behaviour>(); }
};
