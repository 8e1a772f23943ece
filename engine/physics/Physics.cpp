#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Project.h"

namespace engine {

void Physics::Simulate(float dt) { PhysicsWorld::Get().Simulate(dt); }

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncForQueries(); }

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    auto& world = PhysicsWorld::Get();
    world.filter().SetIgnored(*a, *b, ignore);
    // Points already found would still push for a step; drop them now.
    if (ignore) world.ForgetContacts(*a, b);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    auto* world = PhysicsWorld::Existing();
    return a && b && world && world->filter().IsIgnored(*a, *b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Project::Get().SetLayersCollide(layerA, layerB, !ignore);
    if (ignore) PhysicsWorld::Get().ForgetLayerContacts(layerA, layerB);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !Project::Get().LayersCollide(layerA, layerB); }

}  // namespace engine
