#pragma once
// A knife that sticks here is moved on to a target point, where it stays stuck.
#include "engine/runtime/Component.h"
#include "game/world/objects/CollisionInfo.h"

class Knife;
class CollisionObject;
class CustomPivot;
class PlaceTransformNotificationReciever;

class TeleportPlatform : public engine::Behaviour {
public:
    engine::Ref<CollisionObject> collisionObject;
    engine::Ref<PlaceTransformNotificationReciever> placeNotificationReciever;
    engine::Ref<CustomPivot> teleportTo;

    bool NeedTeleport() const { return needTeleport; }

    void Awake() override;
    // The teleport itself, once the stick that armed it has finished placing the knife here.
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<TeleportPlatform>& t);

private:
    void HandleCollision(CollisionInfo info);
    void HandlePlace(Knife* knife);

    bool needTeleport = false;  // armed by a sticking contact, cleared by the teleport
    engine::Ref<Knife> pendingKnife;
};
