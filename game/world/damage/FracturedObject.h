#pragma once
// Describes a fractured object for the editor: its parts and the distance below which
// neighbours are joined. Nothing reads it at run time.
#include <vector>

#include "engine/runtime/Component.h"
#include "game/world/damage/FracturePart.h"

class FracturedObject : public engine::Behaviour {
public:
    std::vector<engine::Ref<FracturePart>> parts;
    float autoJoinThres = 10.0f;

    static void Reflect(engine::TypeBuilder<FracturedObject>& t);
};
