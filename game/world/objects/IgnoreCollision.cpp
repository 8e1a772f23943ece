/*
 * Start gathers the enabled colliders of the listed objects and of this one, then tells the
 * physics engine to ignore each pair across the two lists.
 */
#include "game/world/objects/IgnoreCollision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/GameObject.h"

namespace {
// Passing false leaves out inactive objects, so a collider that becomes active or enabled after
// Start is not covered.
void CollectActiveColliders(engine::GameObject* root, std::vector<engine::Collider*>& out) {
    for (engine::Collider* c : root->GetComponentsInChildren<engine::Collider>(false))
        if (c->enabled()) out.push_back(c);
}
}  // namespace

void IgnoreCollision::Start() {
    if (ignoreWith.empty()) return;
    std::vector<engine::Collider*> others;
    for (const auto& target : ignoreWith)
        if (engine::GameObject* go = target.get()) CollectActiveColliders(go, others);
    std::vector<engine::Collider*> own;
    CollectActiveColliders(gameObject(), own);
    // Three own colliders and four others make twelve calls.
    for (engine::Collider* a : own)
        for (engine::Collider* b : others) engine::Physics::IgnoreCollision(a, b);
}

void IgnoreCollision::Reflect(engine::TypeBuilder<IgnoreCollision>& t) {
    t.Base<engine::Behaviour>().Field("ignoreWith", &IgnoreCollision::ignoreWith);
}

REFLECT_TYPE(IgnoreCollision);
