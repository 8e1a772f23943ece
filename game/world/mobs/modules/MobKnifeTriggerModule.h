/*
 * Turns hits of the inherited sphere cast into a scene event.
 */
#pragma once
// Raises OnKnifeTriggered whenever its cast hits.
#include "game/world/mobs/modules/MobSphereCastModule.h"

class MobKnifeTriggerModule : public MobSphereCastModule {
public:
    SceneEvent OnKnifeTriggered;

    // The hit object is ignored, so the cast's mask alone decides what triggers it.
    void HandleCastHit(engine::GameObject*) override { OnKnifeTriggered.Invoke(); }

    static void Reflect(engine::TypeBuilder<MobKnifeTriggerModule>& t);
};
