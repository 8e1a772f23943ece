#pragma once
// One link of a rope: a body that hangs below its node along local -y, a capsule of its length
// and a joint to the link above (or the rope's anchor body).
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"

class RopeChain : public engine::Behaviour {
public:
    engine::Ref<engine::RigidBody> rigidbody;
    engine::Ref<engine::CapsuleCollider> collider;  // none on a link of zero length
    engine::Ref<engine::ConfigurableJoint> joint;

    // The body (constraints 56: moves in x-y, turns about z), the capsule when length and width
    // are not 0, and the joint to connectTo with its anchor anchorCorrection below that body.
    void Init(float mass, float length, float width, engine::RigidBody* connectTo, float anchorCorrection);
    // The capsule's height and centre, and the joint's connected anchor when correctAnchor.
    void SetLength(float length, bool correctAnchor);

    engine::Transform* Transform();
    engine::RigidBody* Rigidbody() const { return rigidbody.get(); }
    engine::ConfigurableJoint* Joint() const { return joint.get(); }

    static void Reflect(engine::TypeBuilder<RopeChain>& t);

private:
    engine::Ref<engine::Transform> chachedTransform;
};
