/*
 * Builds the physics of a rope over nodes that a subclass supplies. Generate asks GetRopeNodes for
 * them, gives each a RopeChain jointed to the body before it, and lets GenerateChain add what the
 * kind of rope needs. The links stay in chains, so SetAngleLimit can retune their joints later
 * without a rebuild.
 */
#include "game/world/objects/ropes/BaseRope.h"

#include <limits>

#include "engine/core/Vector2.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

void BaseRope::Generate() {
    if (!rootRigidbody) {
        rootRigidbody = GetComponent<engine::RigidBody>();
        if (!rootRigidbody) rootRigidbody = gameObject()->AddComponent<engine::RigidBody>();
        // Kinematic, so the pull of the links cannot move the anchor. A body assigned beforehand
        // skips this block and keeps its own setting.
        rootRigidbody->SetIsKinematic(true);
    }
    const std::vector<engine::Transform*> nodes = GetRopeNodes();
    const size_t n = nodes.size();
    chains.assign(n, {});
    // Runs from the top down because each link is joined to the body of the one before, which
    // exists only after that link's Init.
    for (size_t i = 0; i < n; ++i) {
        engine::GameObject* node = nodes[i]->gameObject();
        RopeChain* chain = node->GetComponent<RopeChain>();
        if (!chain) chain = node->AddComponent<RopeChain>();
        chains[i] = chain;
        float d = 0.0f;
        if (i + 1 < n) {
            const engine::Vector3 a = nodes[i]->position(), b = nodes[i + 1]->position();
            // Nodes at (0, 0) and (3, 4) give a length of 5 whatever their z. The last node has no
            // successor, so its length stays 0 and Init adds no capsule.
            d = engine::Vector2::Distance({a.x, a.y}, {b.x, b.y});
        }
        engine::RigidBody* above = i == 0 ? rootRigidbody.get() : chains[i - 1]->Rigidbody();
        chain->Init(mass / static_cast<float>(n), d, chainWidth, above, i == 0 ? 0.0f : d);
        ConfigureJoint(chain->Joint());
        GenerateChain(chain);
    }
}

void BaseRope::SetAngleLimit(float limit) {
    angleLimit = limit;
    for (auto& chain : chains)
        if (chain && chain->Joint()) ApplyAngleLimit(chain->Joint(), limit);
}

// With the three shifts and the turns about x and y locked, the turn about z is the only freedom
// left for ApplyAngleLimit to decide.
void BaseRope::ConfigureJoint(engine::ConfigurableJoint* joint) const {
    joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Locked;
    joint->angularXMotion = joint->angularYMotion = engine::ConfigurableJointMotion::Locked;
    ApplyAngleLimit(joint, angleLimit);
}

void BaseRope::ApplyAngleLimit(engine::ConfigurableJoint* joint, float limit) const {
    if (limit <= 1.0f) {
        joint->angularZMotion = engine::ConfigurableJointMotion::Locked;
        return;
    }
    joint->angularZMotion = engine::ConfigurableJointMotion::Limited;
    // Without a spring the drive pulls towards no angle; it only damps the swing, with a force
    // that is in effect uncapped.
    joint->angularYZDrive.positionSpring = 0.0f;
    joint->angularYZDrive.positionDamper = positionDamper;
    joint->angularYZDrive.maximumForce = std::numeric_limits<float>::max();
    joint->angularZLimit.limit = limit;
    joint->angularZLimit.bounciness = 0.0f;
    joint->angularZLimit.contactDistance = 0.0f;
}

void BaseRope::Clear() {
    // Walks a local copy of the list, since destroying a child at once also takes it out of its
    // parent's children.
    const std::vector<engine::Transform*> children = transform()->children();
    for (engine::Transform* child : children) engine::DestroyImmediate(child->gameObject());
}

void BaseRope::Reflect(engine::TypeBuilder<BaseRope>& t) {
    t.Base<engine::Behaviour>()
        .Field("mass", &BaseRope::mass)
        .Field("angleLimit", &BaseRope::angleLimit)
        .Field("positionDamper", &BaseRope::positionDamper)
        .Field("chainWidth", &BaseRope::chainWidth)
        .Field("chains", &BaseRope::chains)
        .Field("rootRigidbody", &BaseRope::rootRigidbody)
        .Field("rootJoint", &BaseRope::rootJoint)
        .Method("Generate", &BaseRope::Generate);
}

REFLECT_TYPE(BaseRope);
