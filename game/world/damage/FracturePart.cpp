/*
 * A destructible piece held by a fixed joint: Join reuses or adds the joint, and death runs the
 * whole destruction before Break cuts the piece loose.
 */
#include "game/world/damage/FracturePart.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

void FracturePart::OnDie() {
    DestructableObject::OnDie();
    Break();
}

void FracturePart::Join(FracturePart* other) {
    if (!joint) {
        joint = GetComponent<engine::FixedJoint>();
        if (!joint) joint = gameObject()->AddComponent<engine::FixedJoint>();
    }
    joint->SetConnectedBody(other ? other->rigidbody.get() : nullptr);
}

void FracturePart::Break() {
    engine::FixedJoint* found = joint ? joint.get() : GetComponent<engine::FixedJoint>();
    if (!found) return;
    found->SetConnectedBody(nullptr);
    // The joint is gone at once, so the reference is cleared next; a later Join then looks up or
    // adds a fresh one.
    engine::DestroyImmediate(found);
    joint = nullptr;
}

void FracturePart::Reflect(engine::TypeBuilder<FracturePart>& t) {
    t.Base<DestructableObject>().Field("joint", &FracturePart::joint);
}

REFLECT_TYPE(FracturePart);
