#pragma once
// The knife-contact receiver of a surface: spawns the contact particles and raises Collided.
// With applyToChildColliders it gives the colliders below it receivers of its own that
// share its material and forward their contacts here.
#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "game/world/objects/CollisionInfo.h"
#include "game/world/objects/CollisionMaterial.h"

class CollisionObject : public engine::Behaviour {
public:
    // Without a material the knife never sticks here and no particles appear.
    engine::Ref<CollisionMaterial> collisionMaterial;
    engine::Event<CollisionInfo> Collided;
    // Every contact begin the physics engine reports here, whatever the other body.
    engine::Event<const engine::Collision&> CollisionEntered;
    bool applyToChildColliders = false;
    // The level sends a knife stuck here back and does not record the place.
    bool respawnKnifeOnStuck = false;
    // The knife may stay, but the place is not recorded as a spawn point.
    bool doNotRespawnKnifeHere = false;

    // Creation step; subclasses that override it call the base.
    void Awake() override;
    // Called by the knife's stick test once per handled contact, before the knife acts.
    virtual void OnCollision(CollisionInfo collisionInfo);
    // Stuck or hit particles from the pools at point, facing along normal.
    void SpawnEffect(bool stuck, engine::Vector3 point, engine::Vector3 normal);

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<CollisionObject>& t);

private:
    void CreateChildReceivers();
    // Raises Collided here, then on the receiver this one forwards to.
    void RaiseCollided(const CollisionInfo& info);

    // Set on the receivers made for child colliders: the parent that hears their contacts.
    engine::Ref<CollisionObject> forwardTo;
};
