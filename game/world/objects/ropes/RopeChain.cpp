/*
 * Sets up and resizes the body, capsule and joint of one link. Init finds or adds the components
 * and stores them in the fields, on which SetLength and the accessors then rely. A link's origin
 * is its upper end: the capsule reaches down from there, and the connected anchor says where on
 * the body above that end is held.
 */
#include "game/world/objects/ropes/RopeChain.h"

#include "engine/runtime/GameObject.h"

namespace {

// Reusing a component that is already there lets Init run again on the same node without doubling
// it.
template <class T>
T* GetOrAdd(engine::GameObject* go) {
    if (T* found = go->GetComponent<T>()) return found;
    return go->AddComponent<T>();
}

}  // namespace

void RopeChain::Init(float mass, float length, float width, engine::RigidBody* connectTo, float anchorCorrection) {
    rigidbody = GetOrAdd<engine::RigidBody>(gameObject());
    rigidbody->SetMass(mass);
    rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotationX |
                              engine::RigidbodyConstraints::FreezeRotationY);
    if (length != 0.0f && width != 0.0f) {
        collider = GetOrAdd<engine::CapsuleCollider>(gameObject());
        collider->SetRadius(width / 2.0f);
        collider->SetHeight(length);
        // Half the length down puts the capsule's top at the origin: a length of 2 is centred at y
        // -1 and spans 0 to -2.
        collider->SetCenter({0, -length / 2.0f, 0});
    }
    joint = GetOrAdd<engine::ConfigurableJoint>(gameObject());
    joint->SetConnectedBody(connectTo);
    // Has to be off, or the joint would work out its own connected anchor in place of the one set
    // next.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor({0, -anchorCorrection, 0});
}

// Does nothing before Init, as both references are still empty. A corrected anchor assumes that
// the link above has the same length.
void RopeChain::SetLength(float length, bool correctAnchor) {
    if (engine::CapsuleCollider* capsule = collider.get()) {
        capsule->SetHeight(length);
        capsule->SetCenter({0, -length / 2.0f, 0});
    }
    if (engine::ConfigurableJoint* j = joint.get())
        j->SetConnectedAnchor(correctAnchor ? engine::Vector3(0, -length, 0) : engine::Vector3::zero());
}

engine::Transform* RopeChain::Transform() {
    if (!chachedTransform) chachedTransform = transform();
    return chachedTransform.get();
}

void RopeChain::Reflect(engine::TypeBuilder<RopeChain>& t) {
    t.Base<engine::Behaviour>()
        .Field("rigidbody", &RopeChain::rigidbody)
        .Field("collider", &RopeChain::collider)
        .Field("joint", &RopeChain::joint);
}

REFLECT_TYPE(RopeChain);
