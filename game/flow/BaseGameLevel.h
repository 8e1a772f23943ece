#pragma once
// The root component of a level scene: the level's contract with the rest of the game.
#include "engine/runtime/Component.h"

class BaseGameLevel : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BaseGameLevel>& t) { t.Base<engine::Behaviour>(); }
};
