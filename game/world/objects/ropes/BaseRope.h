#pragma once
// A chain of rigid links joined end to end, one link per node, each swinging in the screen
// plane within an angle limit. Kinds differ in where the nodes come from. The chain is built
// by Generate (an editor command) and stored with the scene.
#include <vector>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Transform.h"
#include "game/world/objects/ropes/RopeChain.h"

class BaseRope : public engine::Behaviour {
public:
    float mass = 10.0f;          // shared equally by the links
    float angleLimit = 15.0f;    // degrees about z; 1 or less locks the swing
    float positionDamper = 1.0f;
    float chainWidth = 0.1f;
    std::vector<engine::Ref<RopeChain>> chains;  // top first
    engine::Ref<engine::RigidBody> rootRigidbody;  // kinematic anchor of the first link
    engine::Ref<engine::FixedJoint> rootJoint;

    void Generate();
    float AngleLimit() const { return angleLimit; }
    // Stores the limit and re-applies it to every link's joint.
    void SetAngleLimit(float limit);
    float Width() const { return chainWidth; }
    const std::vector<engine::Ref<RopeChain>>& Chains() const { return chains; }

    static void Reflect(engine::TypeBuilder<BaseRope>& t);

protected:
    virtual void GenerateChain(RopeChain* /*chain*/) {}
    virtual std::vector<engine::Transform*> GetRopeNodes() = 0;

    void ConfigureJoint(engine::ConfigurableJoint* joint) const;
    void ApplyAngleLimit(engine::ConfigurableJoint* joint, float limit) const;
    // Destroys every direct child of the rope's object at once.
    void Clear();
};
