/*
 * Checks the body on each physics step and wakes it once it has fallen asleep. A missing body ends
 * the step early, and with checkVisibility set a missing renderer counts as not visible.
 */
#include "game/world/objects/RigidbodyWaker.h"

void RigidbodyWaker::FixedUpdate() {
    engine::RigidBody* body = rigidbody.get();
    if (!body || !body->IsSleeping()) return;
    if (checkVisibility) {
        const engine::Renderer* r = renderer.get();
        if (!r || !r->isVisible()) return;
    }
    body->WakeUp();
}

void RigidbodyWaker::Reflect(engine::TypeBuilder<RigidbodyWaker>& t) {
    t.Base<engine::Behaviour>()
        .Field("checkVisibility", &RigidbodyWaker::checkVisibility)
        .Field("renderer", &RigidbodyWaker::renderer);
}

REFLECT_TYPE(RigidbodyWaker);
