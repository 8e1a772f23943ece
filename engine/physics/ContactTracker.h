#pragma once
// ContactTracker: turns Bullet's contact manifolds into collision and trigger
// enter/stay/exit calls per collider pair. Internal.
//
// After each step every touching pair is gathered, with its contact points, into vectors
// that keep their capacity; the pairs are compared with the previous step's (both sorted
// by slot key) to find enters, stays and exits; only then are behaviours called. Each
// side's contact list is laid out just before its call, and only when someone listens. A collider removed meanwhile (also by a callback) bumps its
// slot's generation, so its pairs read as dead: skipped, and never an exit.
#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine {

class Collider;

class ContactTracker {
public:
    // Separation up to which two colliders count as touching (triggers: overlapping).
    static constexpr float kContactOffset = 0.01f;

    void Gather(btDispatcher& dispatcher, const std::vector<Collider*>& slots);
    void Dispatch();
    // A new slot: its generation is kept from now on, so its first contact needs no room.
    void AddSlot(int slot);
    // The collider in this slot is gone: its pairs vanish without exit calls.
    void ForgetSlot(int slot);
    void Clear();

private:
    enum class Phase : uint8_t { Enter, Stay, Exit };
    struct Point {
        uint64_t key;  // pair key: trigger bit, low slot, high slot
        bool lowIsBody0;
        bool dormant;
        float separation;
        float impulse;
        Vector3 point;
        Vector3 normalOnBody1;  // Bullet's normal on body 1, pointing to body 0
    };
    // Points of one pair gathered one after another (usually one manifold's).
    struct Run {
        uint64_t key;
        uint32_t first;
        uint32_t count;
    };
    struct Pair {
        uint64_t key;
        Collider* low;   // the collider of the lower slot
        Collider* high;
        uint32_t firstRun;  // its runs in runs_
        uint32_t endRun;
        Vector3 relativeVelocity;  // high's body velocity minus low's
        Vector3 impulseOnLow;
        uint32_t lowGeneration;  // of the slots when gathered; a mismatch means a collider left
        uint32_t highGeneration;
        bool trigger;
        bool dormant;  // both sides asleep: kept, but no stay calls
    };
    struct Event {
        Phase phase;
        bool fromLast;  // the pair is in the previous step's list (exits)
        uint32_t pair;
    };

    bool IsDead(const Pair& pair) const;
    uint32_t GenerationOf(int slot);
    void CollectPoints(btDispatcher& dispatcher, const std::vector<Collider*>& slots);
    void AddPoint(const Point& p);
    void BuildPairs(const std::vector<Collider*>& slots);
    void AddPointToPair(Pair& pair, const Point& p);
    void FindEvents();
    void Deliver(const Event& e, Pair& pair);
    void DeliverCollision(Phase phase, Collider& self, const Collision& collision);
    void DeliverTrigger(Phase phase, Collider& self, Collider& other);
    Collision MakeCollision(const Pair& pair, bool lowSide, bool exit);
    static bool Listens(Collider& c);

    std::vector<Point> points_;
    std::vector<Run> runs_;        // sorted by key, then gather order
    std::vector<Pair> pairs_;      // this step
    std::vector<Pair> lastPairs_;  // the step before
    std::vector<ContactPoint> contacts_;  // the contacts of the call being made
    std::vector<Event> events_;
    std::vector<uint32_t> generations_;  // by slot, bumped when its collider leaves
};

}  // namespace engine
