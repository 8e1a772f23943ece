#pragma once
// A component without fields or behaviour; scenes may still name it.
#include "engine/runtime/Component.h"

class EditorApplicationController : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<EditorApplicationController>& t) { t.Base<engine::Behaviour>(); }
};
