#pragma once
// Marks an object as a line of the interface; it has no behaviour of its own.
#include "engine/runtime/Component.h"

class UILine : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<UILine>& t) { t.Base<engine::Behaviour>(); }
};
