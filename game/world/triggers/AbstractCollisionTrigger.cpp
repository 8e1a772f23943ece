/*
 * Filters physics contacts down to those a subclass should react to. Entering and staying contacts
 * share one Check, which tests the enabled state, cool-down, layer and relative speed, and calls
 * OnCollision only when they all pass.
 */
#include "game/world/triggers/AbstractCollisionTrigger.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/Extensions.h"

void AbstractCollisionTrigger::Awake() {
    // So that the first qualifying contact is accepted.
    lastCollisionTime = -cooldown;
}

void AbstractCollisionTrigger::Check(const engine::Collision& collision) {
    if (debug) engine::Log::Info("sdfdfsd");
    if (!enabled()) return;
    const auto now = static_cast<float>(engine::Time::time);
    if (!(now - lastCollisionTime > cooldown)) return;
    if (!collision.gameObject || !Extensions::IsLayerMaskLayer(collisionMask, collision.gameObject->layer()))
        return;
    if (collision.relativeVelocity.magnitude() < velocityThreshold) return;
    OnCollision(collision);
    // Stamped only for accepted contacts, so one that is too slow or on the wrong layer does not
    // use up the cool-down.
    lastCollisionTime = now;
}

void AbstractCollisionTrigger::Reflect(engine::TypeBuilder<AbstractCollisionTrigger>& t) {
    t.Base<engine::Behaviour>()
        .Field("velocityThreshold", &AbstractCollisionTrigger::velocityThreshold)
        .Field("cooldown", &AbstractCollisionTrigger::cooldown)
        .Field("collisionMask", &AbstractCollisionTrigger::collisionMask)
        .Field("debug", &AbstractCollisionTrigger::debug);
}

REFLECT_TYPE(AbstractCollisionTrigger);
