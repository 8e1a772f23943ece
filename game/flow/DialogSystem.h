#pragma once
// Runs the game's dialogs; a plain service built by the container.
#include "engine/core/Object.h"

class DialogSystem : public engine::Object {
public:
    DialogSystem() : engine::Object("DialogSystem") {}
};
