/*
 * Decides which collider pairs collide, at three depths. PairFilter drops hopeless pairs in the
 * broadphase, FilteringDispatcher asks ShouldInteract about objects that stand for one collider
 * each, and ChildPairAllowed asks it about the child shapes of compounds. The child check is a
 * plain Bullet callback without a context argument, so it reaches the filter through activeFilter,
 * set by InstallContactHooks. TagContact stores both collider slots in a new contact point, and
 * PointSlots reads them back later.
 */
#include "engine/physics/ContactFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/physics/PhysicsState.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Project.h"

namespace engine {
namespace {

const ContactFilter* activeFilter = nullptr;

// Judged by how the body was built; a null body counts as static.
bool IsDynamic(const RigidBody* b) { return b && !PhysicsAccess::State(*b).builtKinematic; }

const Collider* ColliderOfShape(const btCollisionShape* shape) {
    // The cast checks nothing: a shape's user pointer must be a Collider or null.
    return shape ? static_cast<const Collider*>(shape->getUserPointer()) : nullptr;
}

// Child shapes of compound bodies meet here; a side without a collider is a
// compound or a query shape and passes.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    const Collider* ca = ColliderOfShape(a);
    const Collider* cb = ColliderOfShape(b);
    if (!ca || !cb || !activeFilter) return true;
    return activeFilter->ShouldInteract(*ca, *cb);
}

// The collider a wrapper stands for: the nearest shape up the chain that has one
// (a mesh triangle's parent is the mesh, a compound child's parent the compound).
int SlotOf(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent)
        if (const Collider* c = ColliderOfShape(w->getCollisionShape())) return PhysicsAccess::State(*c).slot;
    return -1;
}

bool TagContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                int, int) {
    // The tag is a number held in the pointer, so nothing has to be freed when Bullet drops the
    // point.
    cp.m_userPersistentData = PackSlots(SlotOf(w0), SlotOf(w1));
    return false;
}

bool IsEmptyBody(const PhysicsProxy& p) {
    return p.body && !p.collider && !p.trigger && PhysicsAccess::State(*p.body).colliders.empty();
}

int OnlySlot(const btCollisionObject* o) {
    const PhysicsProxy* p = ProxyOf(o);
    return p && p->collider ? PhysicsAccess::State(*p->collider).slot : -1;
}

}  // namespace

bool ContactFilter::ShouldInteract(const Collider& a, const Collider& b) const {
    const RigidBody* ba = PhysicsAccess::State(a).attached;
    const RigidBody* bb = PhysicsAccess::State(b).attached;
    // Two static colliders both have a null body, so they stop here too, even when one is a
    // trigger.
    if (ba == bb) return false;
    const bool trigger = PhysicsAccess::State(a).builtTrigger || PhysicsAccess::State(b).builtTrigger;
    if (!trigger && !IsDynamic(ba) && !IsDynamic(bb)) return false;
    // The layers as of this step: the world reads them from the objects before each step.
    if (!Project::Get().LayersCollide(PhysicsAccess::State(a).seenLayer, PhysicsAccess::State(b).seenLayer))
        return false;
    // Testing for empty first spares the hash lookup when nothing is ignored.
    if (!ignored_.empty() && IsIgnored(a, b)) return false;
    return objectPairs_.empty() || !objectPairs_.Ignores(a, b);
}

std::pair<uint64_t, uint64_t> ContactFilter::Key(const Collider& a, const Collider& b) {
    uint64_t x = a.GetInstanceID(), y = b.GetInstanceID();
    // Smaller id first, so 7 with 3 and 3 with 7 share the key (3, 7).
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

void ContactFilter::SetIgnored(const Collider& a, const Collider& b, bool ignore) {
    if (ignore) ignored_.insert(Key(a, b));
    else ignored_.erase(Key(a, b));
}

bool ContactFilter::IsIgnored(const Collider& a, const Collider& b) const { return ignored_.count(Key(a, b)) > 0; }

void ContactFilter::Forget(const Collider& c) {
    if (ignored_.empty()) return;
    const uint64_t id = c.GetInstanceID();
    std::erase_if(ignored_, [id](const auto& k) { return k.first == id || k.second == id; });
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // Bullet asks when two boxes start to overlap, not at each step, so layers and ignored pairs,
    // which may change meanwhile, are left to the later checks.
    const PhysicsProxy* p0 = ProxyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const PhysicsProxy* p1 = ProxyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!p0 || !p1) return true;
    if (IsEmptyBody(*p0) || IsEmptyBody(*p1)) return false;
    if (!p0->body && !p1->body) return false;
    return p0->body != p1->body;
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
    // Bullet's own test goes first and rules out, for one, pairs where both objects sleep.
    if (!btCollisionDispatcher::needsCollision(body0, body1)) return false;
    const PhysicsProxy* p0 = ProxyOf(body0);
    const PhysicsProxy* p1 = ProxyOf(body1);
    // An object without a single collider passes here; its child shapes are judged in
    // ChildPairAllowed.
    if (!p0 || !p1 || !p0->collider || !p1->collider) return true;
    return filter_.ShouldInteract(*p0->collider, *p1->collider);
}

void InstallContactHooks(const ContactFilter* filter) {
    // The callbacks are global to the process, so the last filter installed serves every world and
    // must stay alive until null or another filter is passed.
    activeFilter = filter;
    gCompoundChildShapePairCallback = filter ? &ChildPairAllowed : nullptr;
    gCompoundCompoundChildShapePairCallback = filter ? &ChildPairAllowed : nullptr;
    gContactAddedCallback = filter ? &TagContact : nullptr;
}

void* PackSlots(int slot0, int slot1) {
    static_assert(sizeof(void*) >= 8, "contact tags need 64-bit pointers");
    // Adding one turns an unknown -1 into 0, the same as the null of an untagged point. Slots 4
    // and 6 pack as 5 in the low half and 7 in the high half.
    const uint64_t a = static_cast<uint32_t>(slot0 + 1);
    const uint64_t b = static_cast<uint32_t>(slot1 + 1);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(a | (b << 32)));
}

void PointSlots(const btManifoldPoint& point, const btCollisionObject* body0, const btCollisionObject* body1,
                int& slot0, int& slot1) {
    const auto packed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(point.m_userPersistentData));
    slot0 = static_cast<int>(packed & 0xFFFFFFFFu) - 1;
    slot1 = static_cast<int>(packed >> 32) - 1;
    if (slot0 < 0) slot0 = OnlySlot(body0);
    if (slot1 < 0) slot1 = OnlySlot(body1);
}

}  // namespace engine
