#pragma once
// A destructible held to a neighbour by a fixed joint that is cut when it dies.
#include "engine/physics/FixedJoint.h"
#include "game/world/damage/DestructableObject.h"

class FracturePart : public DestructableObject {
public:
    engine::Ref<engine::FixedJoint> joint;

    // Destruction, then Break.
    void OnDie() override;
    // Editor tooling: a fixed joint (added when missing) to other's body.
    void Join(FracturePart* other);
    // Disconnects and destroys the joint (or the fixed joint found on the object).
    void Break();

    static void Reflect(engine::TypeBuilder<FracturePart>& t);
};
