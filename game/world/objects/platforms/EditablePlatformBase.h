#pragma once
// The base of the platforms the level editor sizes in grid cells.
#include "engine/runtime/Component.h"

class EditablePlatformBase : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<EditablePlatformBase>& t);
};
