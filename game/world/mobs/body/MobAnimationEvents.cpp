/*
 * Registers each event and the method that raises it under a string name, so renaming a method
 * here must leave its string as the clips call it.
 */
#include "game/world/mobs/body/MobAnimationEvents.h"

void MobAnimationEvents::Reflect(engine::TypeBuilder<MobAnimationEvents>& t) {
    t.Base<engine::Behaviour>()
        .Field("OnHit", &MobAnimationEvents::OnHit)
        .Field("OnReload", &MobAnimationEvents::OnReload)
        .Field("OnShot", &MobAnimationEvents::OnShot)
        .Method("HitAnimationEvent", &MobAnimationEvents::HitAnimationEvent)
        .Method("ReloadAnimationEvent", &MobAnimationEvents::ReloadAnimationEvent)
        .Method("ShotAnimationEvent", &MobAnimationEvents::ShotAnimationEvent);
}

REFLECT_TYPE(MobAnimationEvents);
