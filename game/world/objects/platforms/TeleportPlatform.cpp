#include "game/world/objects/platforms/TeleportPlatform.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "game/knife/Knife.h"
#include "game/world/geometry/CustomPivot.h"
#include "game/world/geometry/TransformPointData.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"

void TeleportPlatform::Awake() {
    if (!collisionObject || !placeNotificationReciever) {
        engine::Log::Error("TeleportPlatform needs its collision object and place receiver: " +
                           gameObject()->name());
        return;
    }
    collisionObject->Collided.Subscribe(this, &TeleportPlatform::HandleCollision);
    placeNotificationReciever->Placed.Subscribe(this, &TeleportPlatform::HandlePlace);
}

void TeleportPlatform::HandleCollision(CollisionInfo info) {
    if (info.isStucked) needTeleport = true;
}

void TeleportPlatform::HandlePlace(Knife* knife) {
    if (!needTeleport || !knife || !teleportTo) return;
    // Disarmed first: a target under this same receiver places the knife here again.
    needTeleport = false;
    // The knife hears of its new place before it is re-parented and posed there, so moving
    // it on now would be undone by the rest of the stick.
    pendingKnife = knife;
}

void TeleportPlatform::LateUpdate() {
    Knife* knife = pendingKnife.get();
    if (!knife) return;
    pendingKnife = nullptr;
    CustomPivot* target = teleportTo.get();
    if (!target || !knife->IsStucked()) return;
    knife->PlaceTo(
        TransformPointData::Make(target->transform(), engine::Vector3::zero(), engine::Vector3(0, 1, 0)));
}

void TeleportPlatform::Reflect(engine::TypeBuilder<TeleportPlatform>& t) {
    t.Base<engine::Behaviour>()
        .Field("collisionObject", &TeleportPlatform::collisionObject)
        .Field("placeNotificationReciever", &TeleportPlatform::placeNotificationReciever)
        .Field("teleportTo", &TeleportPlatform::teleportTo);
}

REFLECT_TYPE(TeleportPlatform);
