#pragma once
// Turns its own transform about its own axes each frame; may start at a random turn.
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

class TransformRotator : public engine::Behaviour {
public:
    engine::Vector3 rotatinonSpeed;  // degrees per second
    bool randomizeOnStart = false;

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<TransformRotator>& t);

private:
    engine::Ref<engine::Transform> ownTransform;
};
