#pragma once
// The base of every volume that reacts to the knife flying into it. The knife finds the
// trigger on the collider it enters and calls Activate; it calls Deactivate when it leaves
// that volume or is disabled inside it.
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Component.h"

class Knife;

class KnifeTrigger : public engine::Behaviour {
public:
    bool useCustomTrigger = false;  // the editor offers mTrigger when set
    engine::Ref<engine::Collider> mTrigger;

    // The custom trigger when set, else the first collider of the object (cached).
    engine::Collider* Trigger();

    virtual void Activate(Knife* knife) = 0;
    virtual void Deactivate(Knife* knife) = 0;

    static void Reflect(engine::TypeBuilder<KnifeTrigger>& t);
};
