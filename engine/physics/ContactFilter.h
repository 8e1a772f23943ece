#pragma once
// ContactFilter: which collider pairs may touch, read live at every step, and the
// Bullet hooks that apply it per collider (also inside compound bodies). Internal.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_set>

#include "engine/physics/IgnorePairs.h"

namespace engine {

class Collider;

class ContactFilter {
public:
    // Never within one body or between two static colliders; kinematic and static
    // colliders meet only through triggers; then the layer matrix and ignored pairs.
    bool ShouldInteract(const Collider& a, const Collider& b) const;

    void SetIgnored(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    // A destroyed collider's pairs go.
    void Forget(const Collider& c);
    void Clear() {
        ignored_.clear();
        objectPairs_.Clear();
    }
    // Pairs of whole objects, for colliders now and later.
    IgnorePairs& objectPairs() { return objectPairs_; }
    const IgnorePairs& objectPairs() const { return objectPairs_; }

private:
    struct PairHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& p) const { return p.first * 31u + p.second; }
    };
    static std::pair<uint64_t, uint64_t> Key(const Collider& a, const Collider& b);
    std::unordered_set<std::pair<uint64_t, uint64_t>, PairHash> ignored_;
    IgnorePairs objectPairs_;
};

// Broadphase pairs: drops pairs that can never interact whatever the layers say.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Asks the filter about every pair of single-collider objects at every step.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, const ContactFilter& filter)
        : btCollisionDispatcher(config), filter_(filter) {}
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

private:
    const ContactFilter& filter_;
};

// Points the global Bullet callbacks (compound child pairs, contact tagging) at filter.
void InstallContactHooks(const ContactFilter* filter);

// Contact points remember the colliders they came from as two slots in their user data.
void* PackSlots(int slot0, int slot1);
// The collider slots of a point (-1 when unknown), falling back to the objects' only colliders.
void PointSlots(const btManifoldPoint& point, const btCollisionObject* body0, const btCollisionObject* body1,
                int& slot0, int& slot1);

}  // namespace engine
