#pragma once
// At start, makes this object's colliders (and those below) ignore those of the listed objects.
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"

class IgnoreCollision : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> ignoreWith;

    void Start() override;

    static void Reflect(engine::TypeBuilder<IgnoreCollision>& t);
};
