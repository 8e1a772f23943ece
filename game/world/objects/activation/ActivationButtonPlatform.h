#pragma once
// A plate that sinks before it switches: a contact moves the plate body to its pressed
// position and the targets switch on arrival; deactivating sends it back to rest.

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RigidBody.h"
#include "game/world/objects/activation/ActivationPlatform.h"

class ActivationButtonPlatform : public ActivationPlatform {
public:
    engine::Ref<engine::RigidBody> movingPlatform;
    engine::Vector3 offPosition;  // rest, in the button's local space
    engine::Vector3 onPosition;   // pressed, same space
    float speed = 0.0f;           // fraction of the way per second of physics time; 0 or less jumps

    void Activate() override;
    // Only while activated: back to rest, re-armed.
    void Deactivate(engine::GameObject* deactivator) override;
    using ActivationPlatform::Activate;

    static void Reflect(engine::TypeBuilder<ActivationButtonPlatform>& t);

private:
    engine::Routine Move(engine::Vector3 target, bool activateOnArrival);
    void MoveBodyTo(engine::Vector3 localPosition);
};
