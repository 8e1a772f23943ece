/*
 * Registers the type and its event by name on top of the sphere cast's fields.
 */
#include "game/world/mobs/modules/MobKnifeTriggerModule.h"

void MobKnifeTriggerModule::Reflect(engine::TypeBuilder<MobKnifeTriggerModule>& t) {
    t.Base<MobSphereCastModule>().Field("OnKnifeTriggered", &MobKnifeTriggerModule::OnKnifeTriggered);
}

REFLECT_TYPE(MobKnifeTriggerModule);
