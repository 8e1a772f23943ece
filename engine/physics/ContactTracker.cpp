/*
 * Turns Bullet's contact manifolds after a step into enter, stay and exit calls on behaviours.
 * Gather copies the points, groups them into pairs sorted by key and compares that list with the
 * previous one to queue events; Dispatch then sends them, and has to run before the next Gather
 * replaces the lists the events index into. Colliders are known by slot, and ForgetSlot raises a
 * slot's generation, so a pair remembered from before that is recognised as dead and skipped, even
 * if the slot has been taken again.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ContactFilter.h"
#include "engine/physics/PhysicsState.h"
#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

constexpr uint64_t kTriggerBit = 1ull << 63;

uint64_t PairKey(bool trigger, int low, int high) {
    // The low slot fits in bits 32 to 62, below the trigger bit: solid slots 2 and 5 give 2 * 2^32
    // + 5. Trigger pairs sort after solid ones, and a pair that turns into a trigger gets a new
    // key, so it exits as one kind and enters as the other.
    return (trigger ? kTriggerBit : 0) | (static_cast<uint64_t>(low) << 32) | static_cast<uint64_t>(high);
}
int LowSlot(uint64_t key) { return static_cast<int>((key >> 32) & 0x7FFFFFFFu); }
int HighSlot(uint64_t key) { return static_cast<int>(key & 0xFFFFFFFFu); }

Vector3 PreStepVelocity(const Collider& c) {
    const RigidBody* body = PhysicsAccess::State(c).attached;
    return body ? PhysicsAccess::State(*body).preStepVelocity : Vector3::zero();
}

// The receiving collider's body, when it sits on another object than the collider.
RigidBody* BodyBesides(const Collider& c) {
    RigidBody* body = PhysicsAccess::State(c).attached;
    // Null when the body shares the collider's object, whose behaviours would otherwise be called
    // twice.
    return body && body->gameObject() != c.gameObject() ? body : nullptr;
}

// Calls f on the behaviours of the collider's object, then on those of its body's object.
template <class F>
void ForEachReceiver(Collider& self, F&& f) {
    RigidBody* body = BodyBesides(self);
    // Most colliders have nobody listening; find that out before taking any handles.
    const bool ownListens = PhysicsAccess::State(self).receivers.HasBehaviours(*self.gameObject());
    const bool bodyListens = body && PhysicsAccess::State(*body).receivers.HasBehaviours(*body->gameObject());
    if (!ownListens && !bodyListens) return;
    // Taken before the first call, since f runs behaviour code that may destroy any of the three.
    const Ref<Collider> selfRef(&self);
    const Ref<RigidBody> bodyRef(body);
    const Ref<GameObject> bodyObject(body ? body->gameObject() : nullptr);
    if (ownListens) PhysicsAccess::State(self).receivers.ForEach(Ref<GameObject>(self.gameObject()), selfRef, f);
    // The calls may have destroyed the collider or the body, or moved the collider elsewhere.
    if (bodyListens && selfRef && bodyRef && PhysicsAccess::State(self).attached == bodyRef.get())
        PhysicsAccess::State(*bodyRef).receivers.ForEach(bodyObject, bodyRef, f);
}

}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher, const std::vector<Collider*>& slots) {
    // The previous pairs keep run indices into points about to be overwritten, so their contacts
    // can't be read from here on.
    std::swap(pairs_, lastPairs_);
    CollectPoints(dispatcher, slots);
    BuildPairs(slots);
    FindEvents();
}

void ContactTracker::CollectPoints(btDispatcher& dispatcher, const std::vector<Collider*>& slots) {
    points_.clear();
    runs_.clear();
    const int slotCount = static_cast<int>(slots.size());
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const PhysicsProxy* p0 = ProxyOf(o0);
        const PhysicsProxy* p1 = ProxyOf(o1);
        if (!p0 || !p1) continue;
        const bool trigger = p0->trigger || p1->trigger;
        // Triggers need real overlap, while solid shapes count as touching within the contact
        // offset.
        const float limit = trigger ? 0.0f : kContactOffset;
        const bool dormant = !o0->isActive() && !o1->isActive();
        for (int j = 0, count = m->getNumContacts(); j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A point the solver pushed on counts at any separation (a hit met just before it closes).
            if (pt.getDistance() > limit && !(pt.getAppliedImpulse() > 0 && !trigger)) continue;
            int s0, s1;
            PointSlots(pt, o0, o1, s0, s1);
            if (s0 < 0 || s1 < 0 || s0 >= slotCount || s1 >= slotCount || s0 == s1) continue;
            if (!slots[static_cast<size_t>(s0)] || !slots[static_cast<size_t>(s1)]) continue;
            // Bullet may report a pair either way round; the key orders the slots, and this flag
            // keeps the side needed to turn the normal.
            const bool lowIs0 = s0 < s1;
            Point p;
            p.key = PairKey(trigger, std::min(s0, s1), std::max(s0, s1));
            p.lowIsBody0 = lowIs0;
            p.dormant = dormant;
            p.separation = static_cast<float>(pt.getDistance());
            p.impulse = static_cast<float>(pt.getAppliedImpulse());
            p.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            p.normalOnBody1 = FromBt(pt.m_normalWorldOnB);
            AddPoint(p);
        }
    }
    // Sorting runs rather than points: a few thousand pairs, not four times as many points.
    std::sort(runs_.begin(), runs_.end(),
              [](const Run& a, const Run& b) { return a.key != b.key ? a.key < b.key : a.first < b.first; });
}

void ContactTracker::AddPoint(const Point& p) {
    // A pair's points may come in several stretches: keys A, A, B, A give runs of 2, 1 and 1
    // points, starting at 0, 2 and 3. The run is recorded before the push, while the size is still
    // the new point's index.
    if (!runs_.empty() && runs_.back().key == p.key) ++runs_.back().count;
    else runs_.push_back({p.key, static_cast<uint32_t>(points_.size()), 1});
    points_.push_back(p);
}

void ContactTracker::BuildPairs(const std::vector<Collider*>& slots) {
    pairs_.clear();
    for (size_t i = 0; i < runs_.size();) {
        // Sorting has put runs of equal key side by side, so one pass joins them, and pairs_ comes
        // out in ascending key order without duplicates, as FindEvents needs.
        const uint64_t key = runs_[i].key;
        const int low = LowSlot(key), high = HighSlot(key);
        Pair pair{};
        pair.key = key;
        pair.low = slots[static_cast<size_t>(low)];
        pair.high = slots[static_cast<size_t>(high)];
        pair.firstRun = static_cast<uint32_t>(i);
        pair.lowGeneration = GenerationOf(low);
        pair.highGeneration = GenerationOf(high);
        pair.trigger = (key & kTriggerBit) != 0;
        pair.dormant = true;
        for (; i < runs_.size() && runs_[i].key == key; ++i)
            for (uint32_t k = 0; k < runs_[i].count; ++k) AddPointToPair(pair, points_[runs_[i].first + k]);
        pair.endRun = static_cast<uint32_t>(i);
        // As seen from low: with low moving at 3 towards a resting high, this is -3, and
        // MakeCollision flips it for high.
        pair.relativeVelocity = PreStepVelocity(*pair.high) - PreStepVelocity(*pair.low);
        pairs_.push_back(pair);
    }
}

void ContactTracker::AddPointToPair(Pair& pair, const Point& p) {
    pair.dormant = pair.dormant && p.dormant;
    if (pair.trigger) return;
    // Bullet's normal points from body 1 to body 0: out of body 1's surface.
    const Vector3 normalForLow = p.lowIsBody0 ? p.normalOnBody1 : -p.normalOnBody1;
    // Kept for low alone, as high gets the opposite: normal (0, 1, 0) and impulse 4 add (0, 4, 0)
    // here, which high sees as (0, -4, 0).
    pair.impulseOnLow += normalForLow * p.impulse;
}

void ContactTracker::FindEvents() {
    events_.clear();
    size_t i = 0, j = 0;
    const size_t last = lastPairs_.size(), now = pairs_.size();
    // Both lists ascend, so one walk compares them: keys 3, 7 before and 7, 9 now give an exit for
    // 3, a stay for 7 and an enter for 9.
    while (i < last || j < now) {
        // Dropped before the keys are compared, so a new collider in a reused slot gets an enter,
        // not a stay; the dead pair itself gets no exit.
        if (i < last && IsDead(lastPairs_[i])) {
            ++i;
        } else if (j == now || (i < last && lastPairs_[i].key < pairs_[j].key)) {
            events_.push_back({Phase::Exit, true, static_cast<uint32_t>(i++)});
        } else if (i == last || pairs_[j].key < lastPairs_[i].key) {
            events_.push_back({Phase::Enter, false, static_cast<uint32_t>(j++)});
        } else {
            // Sleeping pairs remain in the list, so waking brings a stay, not a second enter.
            if (!pairs_[j].dormant) events_.push_back({Phase::Stay, false, static_cast<uint32_t>(j)});
            ++i;
            ++j;
        }
    }
}

void ContactTracker::Dispatch() {
    // The callbacks may lead to ForgetSlot, but Gather and Clear would change events_ under this
    // loop.
    for (const Event& e : events_) Deliver(e, e.fromLast ? lastPairs_[e.pair] : pairs_[e.pair]);
}

void ContactTracker::Deliver(const Event& e, Pair& pair) {
    if (IsDead(pair)) return;
    if (pair.trigger) {
        DeliverTrigger(e.phase, *pair.low, *pair.high);
        // The first side's callbacks may have destroyed either collider, so check again before
        // using them.
        if (!IsDead(pair)) DeliverTrigger(e.phase, *pair.high, *pair.low);
        return;
    }
    const bool exit = e.phase == Phase::Exit;
    if (Listens(*pair.low)) DeliverCollision(e.phase, *pair.low, MakeCollision(pair, true, exit));
    if (!IsDead(pair) && Listens(*pair.high)) DeliverCollision(e.phase, *pair.high, MakeCollision(pair, false, exit));
}

bool ContactTracker::Listens(Collider& c) {
    if (PhysicsAccess::State(c).receivers.HasBehaviours(*c.gameObject())) return true;
    RigidBody* body = BodyBesides(c);
    return body && PhysicsAccess::State(*body).receivers.HasBehaviours(*body->gameObject());
}

Collision ContactTracker::MakeCollision(const Pair& pair, bool lowSide, bool exit) {
    Collider* other = lowSide ? pair.high : pair.low;
    Collision c;
    c.collider = other;
    c.rigidbody = PhysicsAccess::State(*other).attached;
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
    c.transform = c.gameObject->transform();
    // The runs of a pair from the last step are gone, so exits carry no velocity, impulse or
    // contacts.
    if (exit) return c;
    const float sign = lowSide ? 1.0f : -1.0f;
    c.relativeVelocity = pair.relativeVelocity * sign;
    c.impulse = pair.impulseOnLow * sign;
    Collider* self = lowSide ? pair.low : pair.high;
    contacts_.clear();
    for (uint32_t r = pair.firstRun; r < pair.endRun; ++r) {
        for (uint32_t k = 0; k < runs_[r].count; ++k) {
            const Point& p = points_[runs_[r].first + k];
            // Out of the other collider's surface: Bullet's normal points from body 1 to body 0.
            const bool selfIsBody0 = p.lowIsBody0 == lowSide;
            const Vector3 normal = selfIsBody0 ? p.normalOnBody1 : -p.normalOnBody1;
            contacts_.push_back({p.point, normal, self, other, p.separation, p.impulse});
        }
    }
    // The span looks into contacts_, which the next MakeCollision refills.
    c.contacts = std::span<const ContactPoint>(contacts_.data(), contacts_.size());
    return c;
}

void ContactTracker::DeliverCollision(Phase phase, Collider& self, const Collision& collision) {
    ForEachReceiver(self, [&](Behaviour& b) {
        switch (phase) {
            case Phase::Enter: b.OnCollisionEnter(collision); break;
            case Phase::Stay: b.OnCollisionStay(collision); break;
            case Phase::Exit: b.OnCollisionExit(collision); break;
        }
    });
}

void ContactTracker::DeliverTrigger(Phase phase, Collider& self, Collider& other) {
    const Ref<Collider> otherRef(&other);
    ForEachReceiver(self, [&](Behaviour& b) {
        Collider* o = otherRef.get();
        if (!o) return;
        switch (phase) {
            case Phase::Enter: b.OnTriggerEnter(o); break;
            case Phase::Stay: b.OnTriggerStay(o); break;
            case Phase::Exit: b.OnTriggerExit(o); break;
        }
    });
}

bool ContactTracker::IsDead(const Pair& pair) const {
    // No bounds check is needed: BuildPairs made room for both slots through GenerationOf when it
    // recorded the pair.
    const auto low = static_cast<size_t>(LowSlot(pair.key));
    const auto high = static_cast<size_t>(HighSlot(pair.key));
    return generations_[low] != pair.lowGeneration || generations_[high] != pair.highGeneration;
}

uint32_t ContactTracker::GenerationOf(int slot) {
    AddSlot(slot);
    return generations_[static_cast<size_t>(slot)];
}

void ContactTracker::AddSlot(int slot) {
    const auto s = static_cast<size_t>(slot);
    if (s >= generations_.size()) generations_.resize(s + 1, 0);
}

void ContactTracker::ForgetSlot(int slot) {
    const auto s = static_cast<size_t>(slot);
    // A slot beyond the end belongs to no remembered pair, so there is nothing to mark dead.
    if (s < generations_.size()) ++generations_[s];
}

void ContactTracker::Clear() {
    points_.clear();
    runs_.clear();
    pairs_.clear();
    lastPairs_.clear();
    contacts_.clear();
    events_.clear();
    // Must go together with both pair lists, since IsDead indexes it by their slots.
    generations_.clear();
}

}  // namespace engine
