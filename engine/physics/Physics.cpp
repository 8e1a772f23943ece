/*
 * Forwards stepping, syncing and collision filtering to the physics world and the project's layer
 * matrix. Calls that change something create the world on demand through Get, while the pair
 * getters use Existing and so never create one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/GameObject.h"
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

// Without a world no pair can have been ignored, so the answer is false.
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    auto* world = PhysicsWorld::Existing();
    return a && b && world && world->filter().IsIgnored(*a, *b);
}

void Physics::IgnoreCollision(GameObject* a, GameObject* b, bool ignore) {
    if (!a || !b || a == b) return;
    auto& world = PhysicsWorld::Get();
    // The object pair itself is the lasting rule; the walk over both subtrees below only clears
    // contacts that exist now.
    world.filter().objectPairs().Set(*a, *b, ignore);
    if (!ignore) return;
    // Points already found would still push for a step; drop them now.
    for (Collider* ca : a->GetComponentsInChildren<Collider>(true))
        for (Collider* cb : b->GetComponentsInChildren<Collider>(true)) world.ForgetContacts(*ca, cb);
}

bool Physics::GetIgnoreCollision(const GameObject* a, const GameObject* b) {
    auto* world = PhysicsWorld::Existing();
    return a && b && world && world->filter().objectPairs().Has(*a, *b);
}

void Physics::ClearIgnoredCollisions(GameObject* object) {
    if (auto* world = PhysicsWorld::Existing(); world && object) world->filter().objectPairs().Clear(*object);
}

// The project stores which layers do collide, hence the negation here and in the getter. Turning
// the ignore off needs no cleanup, because new contacts simply form again.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    Project::Get().SetLayersCollide(layerA, layerB, !ignore);
    if (ignore) PhysicsWorld::Get().ForgetLayerContacts(layerA, layerB);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) { return !Project::Get().LayersCollide(layerA, layerB); }

}  // namespace engine
