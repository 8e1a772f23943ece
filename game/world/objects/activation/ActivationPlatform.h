#pragma once
// A switch the knife (or any body) hits: activates its targets once, in order, optionally
// after a delay, until it is deactivated again.
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/Routine.h"
#include "game/world/objects/ActivatableObject.h"
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/CollisionObject.h"

class ActivationPlatform : public ActivatableObject {
public:
    std::vector<engine::Ref<ActivatableObject>> activatableObjectObjects;
    bool activateOnKnifeStuck = true;
    bool activateOnKnifeHit = true;
    bool activateOnAnyCollision = true;
    float delay = 0.0f;  // game seconds
    engine::Ref<CollisionObject> collisionTrigger;  // required

    bool Activated() const { return activated; }

    // Ignored while activated; otherwise switches every target on, in array order.
    void Activate(engine::GameObject* activator) override;
    // Re-arms the platform; the targets stay as they are.
    void Deactivate(engine::GameObject* deactivator) override;
    // With the platform's own object as the activator.
    virtual void Activate();

    void Awake() override;

    static void Reflect(engine::TypeBuilder<ActivationPlatform>& t);

protected:
    bool activated = false;

private:
    void HandleCollided(const CollisionInfo& info);
    void HandleCollisionEntered(const engine::Collision& collision);
    void StartActivation();
    engine::Routine DelayedActivation();
};
