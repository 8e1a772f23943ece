#pragma once
// Damages a knife that stays inside long enough, then respawns it. With preventFailRespawn it
// holds back the level's fail respawn of a knife that bounced in, until the damage or the exit.
#include "engine/core/Object.h"
#include "game/core/LazyInjectProperty.h"
#include "game/knife/IKnifeRespawnLevel.h"
#include "game/knife/KnifeBoxTrigger.h"

class KnifeDamageTrigger : public KnifeBoxTrigger {
public:
    float damageTime = 1.0f;  // game seconds inside before the damage
    int damage = 1;
    bool dodgable = false;
    bool fatal = false;  // the knife's whole health, never dodged
    bool preventFailRespawn = false;
    bool damageOnlyKinematicKnife = false;  // the stay counts only while the knife is stuck

    void Activate(Knife* knife) override;
    void Deactivate(Knife* knife) override;
    // The level being played, looked up on first use.
    IKnifeRespawnLevel* GameLevel() { return gameLevelLazyInject.GetOrInject(); }

    void OnTriggerStay(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<KnifeDamageTrigger>& t);

private:
    float activationTime = 0.0f;
    engine::Ref<Knife> knife;
    LazyInjectProperty<IKnifeRespawnLevel> gameLevelLazyInject;
    bool canStopFailRespawn = false;
    bool respawnStopped = false;
};
