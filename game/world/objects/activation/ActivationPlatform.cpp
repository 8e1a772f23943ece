/*
 * Turns contacts reported by a collision object into the activation of a list of targets. Awake
 * subscribes two handlers that filter by the activation flags and meet in StartActivation, which
 * calls the parameterless Activate at once or after the delay. That one passes on to the overload
 * with an activator, where the activated flag is checked and the targets are switched.
 */
#include "game/world/objects/activation/ActivationPlatform.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"

void ActivationPlatform::Awake() {
    CollisionObject* trigger = collisionTrigger.get();
    if (!trigger) {
        // The platform then stays unsubscribed, and only a direct Activate call can switch it.
        engine::Log::Error("ActivationPlatform needs its collisionTrigger: " + gameObject()->name());
        return;
    }
    trigger->Collided.Subscribe(this, &ActivationPlatform::HandleCollided);
    trigger->CollisionEntered.Subscribe(this, &ActivationPlatform::HandleCollisionEntered);
}

void ActivationPlatform::HandleCollided(const CollisionInfo& info) {
    // activateOnKnifeHit accepts any reported hit; activateOnKnifeStuck makes a difference only
    // when it is off.
    if (activateOnKnifeHit || (activateOnKnifeStuck && info.isStucked)) StartActivation();
}

void ActivationPlatform::HandleCollisionEntered(const engine::Collision& /*collision*/) {
    if (activateOnAnyCollision) StartActivation();
}

void ActivationPlatform::StartActivation() {
    // Every qualifying contact starts its own; the once-only rule keeps all but the first idle.
    if (delay > 0.0f) StartRoutine(DelayedActivation());
    else Activate();
}

engine::Routine ActivationPlatform::DelayedActivation() {
    co_await engine::WaitForSeconds(delay);
    Activate();
}

// Contacts arrive through this virtual overload, so a derived class can put its own steps before
// the switching, as the button plate does with its move.
void ActivationPlatform::Activate() {
    Activate(gameObject());
}

void ActivationPlatform::Activate(engine::GameObject* activator) {
    if (activated) return;
    ActivatableObject::Activate(activator);
    // Set before the loop, so a target that leads back here finds the platform activated and the
    // chain ends. Set afterwards, it would also undo a Deactivate made by a target.
    activated = true;
    // By index: a target (a puzzle resetting its keys) may deactivate this platform meanwhile,
    // and the remaining targets are still switched.
    for (size_t i = 0; i < activatableObjectObjects.size(); ++i)
        if (ActivatableObject* target = activatableObjectObjects[i].get()) target->Activate(gameObject());
}

void ActivationPlatform::Deactivate(engine::GameObject* /*deactivator*/) {
    activated = false;
}

void ActivationPlatform::Reflect(engine::TypeBuilder<ActivationPlatform>& t) {
    t.Base<ActivatableObject>()
        .Field("activatableObjectObjects", &ActivationPlatform::activatableObjectObjects)
        .Field("activateOnKnifeStuck", &ActivationPlatform::activateOnKnifeStuck)
        .Field("activateOnKnifeHit", &ActivationPlatform::activateOnKnifeHit)
        .Field("activateOnAnyCollision", &ActivationPlatform::activateOnAnyCollision)
        .Field("delay", &ActivationPlatform::delay)
        .Field("collisionTrigger", &ActivationPlatform::collisionTrigger);
}

REFLECT_TYPE(ActivationPlatform);
