/*
 * Registers the component with the base behaviour's fields only; its events are not reflected.
 */
#include "game/world/triggers/PlaceTransformNotificationReciever.h"

void PlaceTransformNotificationReciever::Reflect(engine::TypeBuilder<PlaceTransformNotificationReciever>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(PlaceTransformNotificationReciever);
