#pragma once
// PhysicsWorld: the Bullet world and everything registered in it. Internal to the
// physics layer; game code uses Physics, RigidBody and the colliders.
//
// A step (Simulate):
//  1. Sync in: a collider whose layer changed drops its contact points; colliders whose
//     shape, scale, trigger flag or owner changed are re-placed; bodies whose colliders
//     changed are rebuilt; moved transforms and MovePosition targets are pushed to
//     Bullet; joints are (re)built.
//  2. Bullet steps once; just before its solver the pre-step hook records velocities
//     (for relative velocities), applies drag, joint springs and wheel forces. Fast bodies
//     sweep their parts and stop where they meet something (SweptDynamicsWorld).
//  3. Dynamic bodies write their pose back (parents first); angular speeds are clamped.
//  4. Broken joints are collected, contacts and triggers are gathered into reused
//     lists, then delivered, then broken joints are reported.
// Component hooks may run at any time, also from inside step 4: removals take effect
// at once, additions are queued for the next step.
#include <memory>
#include <vector>

#include "engine/physics/ContactFilter.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/SweptDynamicsWorld.h"

namespace engine {

class PhysicsWorld {
public:
    // Created on first use; registers the physics step with the Player and a world reset hook.
    static PhysicsWorld& Get();
    // Null until something needed the world (so removals never create it).
    static PhysicsWorld* Existing();

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    ContactFilter& filter() { return filter_; }
    Collider* ColliderAt(int slot) const;

    // Component hooks.
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    // Rebuilds before the next step (or query).
    void QueueBody(RigidBody& body);
    // Rebuilds at once (outside Bullet's step), so forces added next already see the new body.
    void RebuildNow(RigidBody& body);
    // Turns a body kinematic or dynamic where it is: same shape, same place in the world.
    void SwitchKinematic(RigidBody& body);
    void QueueCollider(Collider& collider);
    void QueueJoint(Joint& joint);

    void Simulate(float dt);
    // Step 1 alone, for queries; also refreshes bounding boxes after a step.
    void SyncForQueries();
    // Drops contact points of a collider (or of one pair) so a filter change shows at once.
    void ForgetContacts(const Collider& a, const Collider* b = nullptr);
    // Drops contact points between colliders of two layers.
    void ForgetLayerContacts(int layerA, int layerB);

    // Takes a joint's constraint out and queues it to be built again.
    void DetachJoint(Joint& joint);

private:
    PhysicsWorld();
    ~PhysicsWorld();
    void CreateBulletWorld();
    void DestroyBulletWorld();
    void Reset();
    void FixedStep();

    void SyncIn();
    void CheckCollider(Collider& c);
    void PlaceQueued();
    void Place(Collider& c);
    void AddOwnObject(Collider& c);
    void Unplace(Collider& c);
    void MoveOwnObject(Collider& c);
    void WakeAround(const btCollisionObject& o);
    void RebuildQueued();
    void Rebuild(RigidBody& body);
    void Activate(BodyState& s);
    void MarkSeen(RigidBody& body);
    // Empties the contact manifolds of one Bullet object (as taking it out of the world would).
    void ClearManifolds(const btCollisionObject& o);
    // Takes a body out of the Bullet world (and its joints' constraints) until rebuilt.
    void DetachBody(RigidBody& body);
    void SortBodies();
    void SyncBodies();
    void BuildQueuedJoints();
    void SimulateWheels(float dt);
    void WriteBack();
    void ClampAngularVelocity(RigidBody& body);
    void CollectBrokenJoints();
    void ReportBrokenJoints();
    static void PreStep(btDynamicsWorld* world, btScalar dt);
    void PreStep(float dt);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<FilteringDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<SweptDynamicsWorld> dynamics_;
    PairFilter pairFilter_;
    ContactFilter filter_;
    ContactTracker contacts_;

    std::vector<RigidBody*> bodies_;   // registered; parents before children
    std::vector<Collider*> colliders_;  // by slot; holes are null
    std::vector<int> freeSlots_;
    std::vector<Joint*> joints_;
    std::vector<WheelCollider*> wheels_;
    std::vector<RigidBody*> wheelBodies_;  // each wheel's body, found once per step
    std::vector<Collider*> placeQueue_;
    std::vector<RigidBody*> rebuildQueue_;
    std::vector<Joint*> jointQueue_;
    std::vector<Joint*> jointScratch_;
    struct BrokenJoint {
        Ref<Joint> joint;
        float force;
    };
    std::vector<BrokenJoint> broken_;
    Vector3 appliedGravity_;
    bool bodiesUnsorted_ = false;
    bool boundsStale_ = false;
    bool stepping_ = false;      // inside Simulate, callbacks included
    bool inBulletStep_ = false;  // inside Bullet's stepSimulation
};

}  // namespace engine
