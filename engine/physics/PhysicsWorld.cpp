/*
 * Owns the Bullet world and keeps it in step with the engine's components. Colliders, bodies and
 * joints register here and wait in queues, which SyncIn drains in that order because each kind
 * builds on the one before. Simulate runs SyncIn, then one Bullet step that calls PreStep from
 * inside, writes poses back, and finally reports contacts and broken joints. Queries need SyncIn
 * without the step. Transform versions show what moved, and WriteBack records the versions it
 * causes so that its own writes are not taken for moves by the user.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BodyAssembly.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointAssembly.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

using PA = PhysicsAccess;

PhysicsWorld* instance = nullptr;

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    // Removes every occurrence; a value that is not in the list is no error.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Counts the ancestors, so a root has depth 0. The transform itself must not be null.
int Depth(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}

// Wakes the dynamic bodies whose bounds touch a box (a static collider appeared or moved).
struct WakeBodies : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The upcast gives null for plain collision objects, which is what static colliders and
        // triggers are here.
        if (auto* body = btRigidBody::upcast(o); body && !body->isStaticOrKinematicObject()) body->activate(true);
        return true;
    }
};

}  // namespace

// ---- creation and reset ----

PhysicsWorld& PhysicsWorld::Get() {
    // The first call creates the world and hooks it into the fixed step and the reset. Both hooks
    // go through the instance pointer, so it is set before they are added.
    if (!instance) {
        // Never freed: components may outlive every static object at exit.
        instance = new PhysicsWorld();
        Player::Get().AddSystem(FrameOrder::PhysicsStep, [] { instance->FixedStep(); });
        World::AddResetHook([] { instance->Reset(); });
    }
    return *instance;
}

// Stays null until something has called Get.
PhysicsWorld* PhysicsWorld::Existing() { return instance; }

PhysicsWorld::PhysicsWorld() { CreateBulletWorld(); }

PhysicsWorld::~PhysicsWorld() { DestroyBulletWorld(); }

// Builds the parts in order of dependence: each takes pointers to earlier ones, and the dynamics
// world takes them all.
void PhysicsWorld::CreateBulletWorld() {
    BulletAllocator::Install();  // already done at start; the call keeps the allocator linked in
    btDefaultCollisionConstructionInfo info;
    // Room for a few thousand resting contacts before Bullet falls back to the heap.
    info.m_defaultMaxPersistentManifoldPoolSize = 8192;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<FilteringDispatcher>(config_.get(), filter_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter_);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<SweptDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get(), filter_);
    // Sleeping and static objects keep their boxes; we refresh the ones we move.
    dynamics_->setForceUpdateAllAabbs(false);
    // The last argument asks for the call before the solver runs instead of after it. The world
    // pointer given here is what the static PreStep casts back.
    dynamics_->setInternalTickCallback(&PhysicsWorld::PreStep, this, true);
    // Remembered so that Simulate can notice when Physics::gravity has been changed.
    appliedGravity_ = Physics::gravity;
    dynamics_->setGravity(ToBt(appliedGravity_));
    InstallContactHooks(&filter_);
}

void PhysicsWorld::DestroyBulletWorld() {
    if (dynamics_) {
        // Components own their Bullet objects; only take them out.
        for (int i = dynamics_->getNumConstraints() - 1; i >= 0; --i)
            dynamics_->removeConstraint(dynamics_->getConstraint(i));
        auto& objects = dynamics_->getCollisionObjectArray();
        for (int i = objects.size() - 1; i >= 0; --i) dynamics_->removeCollisionObject(objects[i]);
    }
    // The dynamics world points at all the others and goes first, then the rest in reverse order
    // of creation.
    dynamics_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_.reset();
}

void PhysicsWorld::Reset() {
    // The world's objects are gone by now; anything left here is stale.
    bodies_.clear();
    colliders_.clear();
    freeSlots_.clear();
    joints_.clear();
    wheels_.clear();
    placeQueue_.clear();
    rebuildQueue_.clear();
    jointQueue_.clear();
    broken_.clear();
    contacts_.Clear();
    // Ignored pairs end with the reset as well.
    filter_.Clear();
    DestroyBulletWorld();
    // The settings go back to their defaults before CreateBulletWorld, which copies the gravity
    // into the new world.
    Physics::gravity = {0.0f, -9.81f, 0.0f};
    Physics::autoSimulation = true;
    Physics::queriesHitTriggers = true;
    Physics::autoSyncTransforms = true;
    CreateBulletWorld();
    boundsStale_ = false;
    stepping_ = false;
}

// Null for a negative slot, one past the table, or one whose collider has left.
Collider* PhysicsWorld::ColliderAt(int slot) const {
    return slot >= 0 && static_cast<size_t>(slot) < colliders_.size() ? colliders_[static_cast<size_t>(slot)] : nullptr;
}

// ---- registration ----

void PhysicsWorld::AddBody(RigidBody& body) {
    // Adding twice does nothing. The body is only queued; its Bullet object enters the world at
    // the next sync.
    BodyState& s = PA::State(body);
    if (s.registered) return;
    s.registered = true;
    bodies_.push_back(&body);
    bodiesUnsorted_ = true;
    QueueBody(body);
    // Colliders below may belong to this body from now on.
    for (Collider* c : body.gameObject()->GetComponentsInChildren<Collider>())
        if (PA::State(*c).slot >= 0) QueueCollider(*c);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    BodyState& s = PA::State(body);
    if (!s.registered) return;
    DetachBody(body);
    // Cleared before the colliders are unplaced below: Unplace queues their body for a rebuild,
    // and QueueBody refuses one that is not registered.
    s.registered = false;
    if (s.queued) EraseValue(rebuildQueue_, &body);
    s.queued = false;
    EraseValue(bodies_, &body);
    // Its colliders look for another owner: an outer body, or none.
    std::vector<Collider*> orphans = s.colliders;
    orphans.insert(orphans.end(), s.triggers.begin(), s.triggers.end());
    // The loop walks a copy because Unplace erases from both of the body's lists.
    for (Collider* c : orphans) {
        Unplace(*c);
        QueueCollider(*c);
    }
}

// Gives the collider a slot that stays its index until it is removed. Freed slots are used again:
// with 0, 1 and 2 taken, removing 1 leaves a null there and the next collider added gets 1.
void PhysicsWorld::AddCollider(Collider& collider) {
    ColliderState& s = PA::State(collider);
    if (s.slot >= 0) return;
    if (freeSlots_.empty()) {
        s.slot = static_cast<int>(colliders_.size());
        colliders_.push_back(&collider);
        contacts_.AddSlot(s.slot);
    } else {
        s.slot = freeSlots_.back();
        freeSlots_.pop_back();
        colliders_[static_cast<size_t>(s.slot)] = &collider;
    }
    QueueCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderState& s = PA::State(collider);
    if (s.slot < 0) return;
    Unplace(collider);
    if (s.queued) EraseValue(placeQueue_, &collider);
    s.queued = false;
    // Done before the slot is offered again, or the next collider to get it would inherit the old
    // one's contacts.
    contacts_.ForgetSlot(s.slot);
    colliders_[static_cast<size_t>(s.slot)] = nullptr;
    freeSlots_.push_back(s.slot);
    s.slot = -1;
}

void PhysicsWorld::AddJoint(Joint& joint) {
    JointState& s = PA::State(joint);
    if (s.registered) return;
    s.registered = true;
    joints_.push_back(&joint);
    QueueJoint(joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    JointState& s = PA::State(joint);
    if (!s.registered) return;
    // Calls Detach directly, since DetachJoint would queue the joint to be built again.
    JointAssembly::Detach(joint, *dynamics_);
    s.registered = false;
    if (s.queued) EraseValue(jointQueue_, &joint);
    s.queued = false;
    EraseValue(joints_, &joint);
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    // A wheel listed twice would also be counted twice when the load is shared out.
    if (std::find(wheels_.begin(), wheels_.end(), &wheel) == wheels_.end()) wheels_.push_back(&wheel);
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) { EraseValue(wheels_, &wheel); }

void PhysicsWorld::QueueBody(RigidBody& body) {
    BodyState& s = PA::State(body);
    // The flag keeps a body in the queue at most once, however many changes ask for a rebuild.
    if (s.queued || !s.registered) return;
    s.queued = true;
    rebuildQueue_.push_back(&body);
}

// Bullet walks its body list during the step, so a rebuild asked for then waits for the next sync.
void PhysicsWorld::RebuildNow(RigidBody& body) {
    if (!PA::State(body).registered) return;
    if (inBulletStep_) QueueBody(body);
    else Rebuild(body);
}

// Changes the body's kind in place, keeping its Bullet body and shape, when nothing else depends
// on the old kind. Otherwise it falls back to a full rebuild.
void PhysicsWorld::SwitchKinematic(RigidBody& body) {
    BodyState& s = PA::State(body);
    if (!s.registered) return;
    // Joints are built for the kinds of their bodies; a body out of the world or waiting for a
    // rebuild gets one anyway.
    if (inBulletStep_ || s.queued || !s.inWorld || !s.joints.empty()) {
        RebuildNow(body);
        return;
    }
    // Drops the contact points gathered while the body was of the other kind.
    ClearManifolds(*s.rigid);
    BodyAssembly::ApplyKinematic(body);
    dynamics_->RelistBody(*s.rigid);
    Activate(s);
    BodyAssembly::ApplyGravity(body, ToBt(appliedGravity_));
    dynamics_->updateSingleAabb(s.rigid.get());
    MarkSeen(body);
}

void PhysicsWorld::ClearManifolds(const btCollisionObject& o) {
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // Empties the manifolds without releasing them, as they still belong to Bullet's pairs.
        if (m->getBody0() == &o || m->getBody1() == &o) m->clearManifold();
    }
}

void PhysicsWorld::QueueCollider(Collider& collider) {
    ColliderState& s = PA::State(collider);
    // A negative slot means the collider is not registered, and only registered ones may wait
    // here.
    if (s.queued || s.slot < 0) return;
    s.queued = true;
    placeQueue_.push_back(&collider);
}

void PhysicsWorld::QueueJoint(Joint& joint) {
    JointState& s = PA::State(joint);
    // A broken joint is never queued again, so it cannot come back before it is destroyed.
    if (s.queued || !s.registered || s.broken) return;
    s.queued = true;
    jointQueue_.push_back(&joint);
}

// Takes the constraint out but keeps the joint waiting, so it is built again once its bodies are
// back.
void PhysicsWorld::DetachJoint(Joint& joint) {
    JointAssembly::Detach(joint, *dynamics_);
    QueueJoint(joint);
}

// ---- placing colliders and building bodies ----

void PhysicsWorld::Place(Collider& c) {
    // Puts a collider where it belongs now. A solid one with a body joins that body's list and has
    // the body rebuilt; triggers and colliders without a body get their own object. Unplacing
    // comes first, so Bullet no longer uses the old shape when EnsureShape runs.
    Unplace(c);
    BodyAssembly::EnsureShape(c);
    ColliderState& s = PA::State(c);
    s.attached = BodyAssembly::FindBody(c);
    // These values are what CheckCollider later compares with to find changes.
    s.builtTrigger = c.isTrigger();
    s.seenLayer = c.gameObject()->layer();
    s.seenVersion = c.transform()->version();
    s.placed = true;
    if (s.attached && !s.builtTrigger) {
        PA::State(*s.attached).colliders.push_back(&c);
        QueueBody(*s.attached);
        return;
    }
    AddOwnObject(c);
}

void PhysicsWorld::AddOwnObject(Collider& c) {
    ColliderState& s = PA::State(c);
    if (!s.object) s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.shape.get());
    // The proxy lives in the collider's state and Bullet keeps only its address, so the state must
    // not move while the object is in the world.
    s.proxy = {s.attached, &c, s.builtTrigger};
    o.setUserPointer(&s.proxy);
    // Asks Bullet to call the contact-added callback for points on this object.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Triggers move with their body (or stay put) but are always awake, so they meet
    // kinematic and sleeping bodies alike.
    if (s.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags |= btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.setFriction(btScalar(0.7746));
    o.setWorldTransform(BodyAssembly::ColliderPose(c));
    dynamics_->addCollisionObject(&o);
    o.forceActivationState(s.builtTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    s.inWorld = true;
    // Only a trigger can have a body here, because Place sends a solid collider with a body into
    // the compound.
    if (s.attached) PA::State(*s.attached).triggers.push_back(&c);
    if (!s.builtTrigger) WakeAround(o);
}

// Undoes Place. The own object is taken out of the world but kept for reuse, while a collider
// inside a body takes the whole body out until its rebuild.
void PhysicsWorld::Unplace(Collider& c) {
    ColliderState& s = PA::State(c);
    if (!s.placed) return;
    if (s.inWorld) {
        dynamics_->removeCollisionObject(s.object.get());
        s.inWorld = false;
        if (s.attached) EraseValue(PA::State(*s.attached).triggers, &c);
    } else if (s.attached) {
        // The body's shape points at this collider's: out of the world until rebuilt.
        EraseValue(PA::State(*s.attached).colliders, &c);
        DetachBody(*s.attached);
        QueueBody(*s.attached);
    }
    s.placed = false;
    s.attached = nullptr;
    s.childIndex = -1;
}

void PhysicsWorld::MoveOwnObject(Collider& c) {
    ColliderState& s = PA::State(c);
    // Bodies resting on a static collider wake where it was and where it goes.
    if (!s.builtTrigger) WakeAround(*s.object);
    s.object->setWorldTransform(BodyAssembly::ColliderPose(c));
    // Bullet does not refresh the boxes of sleeping objects, so a moved static collider would
    // still be looked for at its old place.
    dynamics_->updateSingleAabb(s.object.get());
    if (!s.builtTrigger) WakeAround(*s.object);
}

// Tests bounding boxes only, so a body that is near without touching may wake as well.
void PhysicsWorld::WakeAround(const btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    WakeBodies wake;
    broadphase_->aabbTest(lo, hi, wake);
}

// Detaching also queues the body's joints; they are built again at the end of the sync, when the
// new Bullet bodies are in the world.
void PhysicsWorld::Rebuild(RigidBody& body) {
    BodyState& s = PA::State(body);
    DetachBody(body);
    BodyAssembly::Assemble(body);
    dynamics_->addRigidBody(s.rigid.get());
    s.inWorld = true;
    Activate(s);
    // Has to follow addRigidBody, which gives the body the world's gravity and would overwrite the
    // body's own setting.
    BodyAssembly::ApplyGravity(body, ToBt(appliedGravity_));
    MarkSeen(body);
}

// A kinematic body never sleeps. The forced state is needed on the way back, since the ordinary
// setter does not leave DISABLE_DEACTIVATION.
void PhysicsWorld::Activate(BodyState& s) {
    if (s.builtKinematic) {
        s.rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        s.rigid->forceActivationState(ACTIVE_TAG);
        s.rigid->activate(true);
    }
}

// Records that Bullet already has the current pose. Without it the next sync would take the body
// and its colliders as moved and place them again.
void PhysicsWorld::MarkSeen(RigidBody& body) {
    BodyState& s = PA::State(body);
    const Transform* t = body.transform();
    s.seenVersion = t->version();
    s.seenParent = t->parent();
    s.depth = Depth(t);
    bodiesUnsorted_ = true;
    for (Collider* c : s.colliders) PA::State(*c).seenVersion = c->transform()->version();
}

void PhysicsWorld::DetachBody(RigidBody& body) {
    BodyState& s = PA::State(body);
    if (!s.inWorld) return;
    // Works on a copy, so the body's own joint list may change while its joints are detached. The
    // constraints refer to the Bullet body and must leave the world before it does.
    jointScratch_ = s.joints;
    for (Joint* j : jointScratch_) DetachJoint(*j);
    dynamics_->removeRigidBody(s.rigid.get());
    s.inWorld = false;
}

// ---- stepping ----

void PhysicsWorld::FixedStep() {
    if (Physics::autoSimulation) Simulate(Time::deltaTime);
}

void PhysicsWorld::Simulate(float dt) {
    // This flag covers the callbacks as well, so a callback cannot start a step inside a step.
    if (stepping_) {
        Log::Error("Physics::Simulate called from inside a physics step or its callbacks; ignored");
        return;
    }
    // Written this way round so that NaN is turned away along with zero and negative times.
    if (!(dt > 0.0f)) return;
    stepping_ = true;
    SyncIn();
    if (appliedGravity_ != Physics::gravity) {
        appliedGravity_ = Physics::gravity;
        dynamics_->setGravity(ToBt(appliedGravity_));
    }
    // Narrower than stepping_: the callbacks further down may run queries and rebuild bodies,
    // which must not happen while Bullet itself is stepping.
    inBulletStep_ = true;
    // With 0 substeps Bullet takes one step of exactly dt and does no interpolation.
    dynamics_->stepSimulation(dt, 0);
    inBulletStep_ = false;
    WriteBack();
    CollectBrokenJoints();
    // The step moved bodies after their boxes were computed; the next query refreshes them.
    boundsStale_ = true;
    // All contacts are read before the first callback runs, so a callback may remove colliders
    // without disturbing the reading.
    contacts_.Gather(*dispatcher_, colliders_);
    contacts_.Dispatch();
    ReportBrokenJoints();
    stepping_ = false;
}

void PhysicsWorld::SyncForQueries() {
    // A query made from inside the Bullet step sees the world as it stands.
    if (inBulletStep_) return;
    SyncIn();
    if (boundsStale_) {
        dynamics_->updateAabbs();
        boundsStale_ = false;
    }
}

// Brings the components' changes into Bullet. The order matters: checking fills the placement
// queue, placing fills the rebuild queue, and rebuilding fills the joint queue.
void PhysicsWorld::SyncIn() {
    for (Collider* c : colliders_)
        if (c) CheckCollider(*c);
    PlaceQueued();
    RebuildQueued();
    SortBodies();
    SyncBodies();
    BuildQueuedJoints();
    for (Joint* j : joints_)
        if (JointState& s = PA::State(*j); s.inWorld) PA::ApplySettings(*j, *s.constraint);
}

// Finds what changed on a placed collider and does the least that is needed. Layer, trigger flag
// and shape are compared on every sync because they do not raise the transform's version.
void PhysicsWorld::CheckCollider(Collider& c) {
    ColliderState& s = PA::State(c);
    if (s.queued || !s.placed) return;
    GameObject* go = c.gameObject();
    if (const int layer = go->layer(); layer != s.seenLayer) {
        s.seenLayer = layer;
        // The old points were accepted under the old layer; dropping them lets the filter decide
        // anew.
        ForgetContacts(c);
    }
    if (c.isTrigger() != s.builtTrigger || PA::ShapeHash(c) != s.builtHash) {
        QueueCollider(c);
        return;
    }
    const Transform* t = go->transform();
    if (t->version() == s.seenVersion) return;
    s.seenVersion = t->version();
    const Vector3 scale = t->lossyScale();
    // Compares sizes without sign: a scale of (-2, 1, 1) counts as (2, 1, 1), so mirroring alone
    // does not cause a rebuild.
    if (Vector3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)) != s.builtScale) {
        QueueCollider(c);
        return;
    }
    // Only a collider away from its body's object can have moved to another body.
    const bool onBodyObject = s.attached && s.attached->gameObject() == go;
    if (!onBodyObject && BodyAssembly::FindBody(c) != s.attached) {
        QueueCollider(c);
        return;
    }
    // inWorld refers to the collider's own object; without one it is a child of the body's
    // compound, and only its pose there changes.
    if (s.inWorld) MoveOwnObject(c);
    else BodyAssembly::UpdateChildPose(c);
}

void PhysicsWorld::PlaceQueued() {
    // Walks by index, so an entry added on the way is handled too and a growing vector does no
    // harm.
    for (size_t i = 0; i < placeQueue_.size(); ++i) {
        Collider* c = placeQueue_[i];
        ColliderState& s = PA::State(*c);
        s.queued = false;
        if (s.slot >= 0) Place(*c);
    }
    placeQueue_.clear();
}

// Runs after all placing, so a body that gained three colliders is rebuilt once and not three
// times.
void PhysicsWorld::RebuildQueued() {
    for (size_t i = 0; i < rebuildQueue_.size(); ++i) {
        RigidBody* b = rebuildQueue_[i];
        BodyState& s = PA::State(*b);
        s.queued = false;
        if (s.registered) Rebuild(*b);
    }
    rebuildQueue_.clear();
}

void PhysicsWorld::SortBodies() {
    if (!bodiesUnsorted_) return;
    // Parents first, so a child's pose is written after its parent moved it.
    std::sort(bodies_.begin(), bodies_.end(), [](const RigidBody* a, const RigidBody* b) {
        const int da = PA::State(*a).depth, db = PA::State(*b).depth;
        // Instance ids settle equal depths, so siblings keep a fixed order.
        return da != db ? da < db : a->GetInstanceID() < b->GetInstanceID();
    });
    bodiesUnsorted_ = false;
}

void PhysicsWorld::SyncBodies() {
    for (RigidBody* b : bodies_) {
        BodyState& s = PA::State(*b);
        if (!s.inWorld) continue;
        const Transform* t = b->transform();
        if (t->parent() != s.seenParent) {
            s.seenParent = t->parent();
            s.depth = Depth(t);
            bodiesUnsorted_ = true;
        }
        if (t->version() == s.seenVersion && !s.moveToPosition && !s.moveToRotation) continue;
        // A waiting MovePosition or MoveRotation wins over the transform, each for its own half of
        // the pose.
        const Vector3 position = s.moveToPosition ? s.movePosition : t->position();
        const Quaternion rotation = s.moveToRotation ? s.moveRotation : t->rotation();
        // Bullet places a body by its centre of mass. With the object at (5, 0, 0), turned 90
        // degrees about z, and com (0, 1, 0), the centre is at (4, 0, 0).
        const btTransform pose = ToBt(position + rotation * s.com, rotation);
        if (s.builtKinematic) {
            // Bullet derives the kinematic velocity from the last pose to this one.
            s.rigid->setWorldTransform(pose);
            // Keeps an earlier true, because queries may sync several times before the step that
            // writes the move back.
            s.movedThisStep = s.movedThisStep || s.moveToPosition || s.moveToRotation;
        } else {
            // A dynamic body jumps to the pose and keeps its velocity; it is woken because it may
            // have lost its support.
            s.rigid->setCenterOfMassTransform(pose);
            s.rigid->activate(true);
        }
        dynamics_->updateSingleAabb(s.rigid.get());
        s.moveToPosition = s.moveToRotation = false;
        s.seenVersion = t->version();
    }
}

// Joints that cannot be built yet are moved to the front and stay queued. If only B of A, B, C
// fails, the queue ends as B alone and is tried again at the next sync.
void PhysicsWorld::BuildQueuedJoints() {
    size_t kept = 0;
    for (size_t i = 0; i < jointQueue_.size(); ++i) {
        Joint* j = jointQueue_[i];
        JointState& s = PA::State(*j);
        if (!s.registered || s.broken || JointAssembly::Build(*j, *dynamics_)) {
            s.queued = false;
            continue;
        }
        jointQueue_[kept++] = j;
    }
    jointQueue_.resize(kept);
}

void PhysicsWorld::PreStep(btDynamicsWorld* world, btScalar dt) {
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->PreStep(static_cast<float>(dt));
}

void PhysicsWorld::PreStep(float dt) {
    for (RigidBody* b : bodies_) {
        BodyState& s = PA::State(*b);
        if (!s.inWorld) continue;
        btRigidBody& r = *s.rigid;
        // Taken before drag and before the solver, for kinematic and sleeping bodies too.
        s.preStepVelocity = FromBt(r.getLinearVelocity());
        if (s.builtKinematic || !r.isActive()) continue;
        // Dividing can slow a body but never reverse it, however large the drag. At 10 m/s with
        // drag 0.5 and dt 0.02 the result is 10 / 1.01, about 9.9.
        if (b->drag() > 0.0f) r.setLinearVelocity(r.getLinearVelocity() / (1.0f + dt * b->drag()));
        // The angular factor removes the twist on axes where rotation is locked.
        btVector3 w = r.getAngularVelocity() + ToBt(s.pendingAngularAcceleration) * dt * r.getAngularFactor();
        r.setAngularVelocity(w / (1.0f + dt * std::max(b->angularDrag(), 0.0f)));
        // Used up by one step. A sleeping body skips this part and keeps its twist until it is
        // awake.
        s.pendingAngularAcceleration = Vector3::zero();
    }
    // Wheels and joints come after the drag, so the velocity they add is not damped in the same
    // step.
    SimulateWheels(dt);
    for (Joint* j : joints_)
        if (JointState& s = PA::State(*j); s.inWorld) PA::PreStep(*j, *s.constraint, dt);
}

void PhysicsWorld::SimulateWheels(float dt) {
    // Each wheel carries its share of the body it holds up.
    wheelBodies_.clear();
    // Filled in parallel to wheels_, so the same index means the same wheel. A car on four wheels
    // gives each a share of 0.25; a wheel without a body is skipped.
    for (WheelCollider* w : wheels_) wheelBodies_.push_back(w->attachedRigidbody());
    for (size_t i = 0; i < wheels_.size(); ++i) {
        if (!wheelBodies_[i]) continue;
        const auto count = std::count(wheelBodies_.begin(), wheelBodies_.end(), wheelBodies_[i]);
        PA::SimulateWheel(*wheels_[i], dt, 1.0f / static_cast<float>(count));
    }
}

void PhysicsWorld::WriteBack() {
    for (RigidBody* b : bodies_) {
        BodyState& s = PA::State(*b);
        if (!s.inWorld) continue;
        if (s.builtKinematic) {
            // A kinematic body placed through its transform already has the right pose there; only
            // a move request has to be written back.
            if (!s.movedThisStep) continue;
            s.movedThisStep = false;
        } else {
            if (!s.rigid->isActive()) continue;
            ClampAngularVelocity(*b);
        }
        BodyAssembly::WritePose(*b);
        s.seenVersion = b->transform()->version();
        // Writing the body's pose also changes the versions of transforms below it. Recording them
        // stops CheckCollider from treating that as colliders moving within the body.
        for (Collider* c : s.colliders) PA::State(*c).seenVersion = c->transform()->version();
        for (Collider* c : s.triggers) {
            // A trigger has its own Bullet object, which the solver does not carry along with the
            // body.
            MoveOwnObject(*c);
            PA::State(*c).seenVersion = c->transform()->version();
        }
    }
}

void PhysicsWorld::ClampAngularVelocity(RigidBody& body) {
    btRigidBody& r = *PA::State(body).rigid;
    const btScalar max = std::max(body.maxAngularVelocity(), 0.0f);
    const btScalar speed2 = r.getAngularVelocity().length2();
    // Compares squares and takes the root only when needed. With a maximum of 7 and a speed of 14,
    // 196 exceeds 49 and the velocity is halved. A zero speed never gets as far as the division.
    if (speed2 > max * max) r.setAngularVelocity(r.getAngularVelocity() * (max / std::sqrt(speed2)));
}

// ---- joints breaking ----

void PhysicsWorld::CollectBrokenJoints() {
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint* j = joints_[i];
        float force = 0.0f;
        if (!JointAssembly::Breaks(*j, force)) continue;
        // Set so that QueueJoint and BuildQueuedJoints leave the joint alone from now on.
        PA::State(*j).broken = true;
        JointAssembly::Detach(*j, *dynamics_);
        // Reported later, since callbacks run here could change joints_ during the loop. A Ref is
        // kept because the joint may be destroyed before its turn.
        broken_.push_back({Ref<Joint>(j), force});
    }
}

void PhysicsWorld::ReportBrokenJoints() {
    for (size_t i = 0; i < broken_.size(); ++i) {
        const Ref<Joint> joint = broken_[i].joint;
        // Both values are copied out, so the entry is not needed once callbacks run.
        const float force = broken_[i].force;
        if (joint) joint->jointBroken.Raise(force);
        const Ref<GameObject> go(joint ? joint->gameObject() : nullptr);
        // The object and its component count are checked again on every round, as a receiver may
        // destroy the object or change its components.
        for (size_t k = 0; go && k < go->components().size(); ++k)
            if (auto* r = dynamic_cast<JointBreakReceiver*>(go->components()[k].get())) r->OnJointBreak(force);
        if (joint) engine::Destroy(joint.get());
    }
    broken_.clear();
}

// ---- contact points after filter changes ----

void PhysicsWorld::ForgetContacts(const Collider& a, const Collider* b) {
    // Removes the points between a and b, or all points of a when b is null. An unregistered a has
    // no slot and so no points.
    const int sa = PA::State(a).slot;
    const int sb = b ? PA::State(*b).slot : -1;
    if (sa < 0) return;
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // Counts down because removing a point moves the last one into the gap.
        for (int k = m->getNumContacts() - 1; k >= 0; --k) {
            int s0, s1;
            PointSlots(m->getContactPoint(k), m->getBody0(), m->getBody1(), s0, s1);
            const bool hasA = s0 == sa || s1 == sa;
            const bool hasB = sb < 0 || s0 == sb || s1 == sb;
            if (hasA && hasB) m->removeContactPoint(k);
        }
    }
    // A sleeping body would otherwise keep hanging where the lost contact held it.
    if (const RigidBody* body = PA::State(a).attached) PA::State(*body).rigid->activate(true);
}

void PhysicsWorld::ForgetLayerContacts(int layerA, int layerB) {
    // An empty slot gives -1, which matches no valid layer.
    auto layerOf = [this](int slot) { return ColliderAt(slot) ? ColliderAt(slot)->gameObject()->layer() : -1; };
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int k = m->getNumContacts() - 1; k >= 0; --k) {
            int s0, s1;
            PointSlots(m->getContactPoint(k), m->getBody0(), m->getBody1(), s0, s1);
            const int l0 = layerOf(s0), l1 = layerOf(s1);
            // Either body may come first in a manifold, so both orders of the layers are tried.
            if ((l0 == layerA && l1 == layerB) || (l0 == layerB && l1 == layerA)) m->removeContactPoint(k);
        }
    }
}

}  // namespace engine
