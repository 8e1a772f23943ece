#pragma once
// A trigger zone that slows every body staying inside it, each physics step.
#include "engine/runtime/Component.h"

class DragTrigger : public engine::Behaviour {
public:
    float dragForce = 15.0f;

    void OnTriggerStay(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<DragTrigger>& t);
};
