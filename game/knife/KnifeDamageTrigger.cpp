/*
 * Times a knife's stay in the box. Activate starts the clock, OnTriggerStay checks it on each
 * physics step, and Deactivate forgets the knife, after which further stay calls do nothing until
 * the next Activate.
 */
#include "game/knife/KnifeDamageTrigger.h"

#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"

namespace {
float Now() { return static_cast<float>(engine::Time::time); }
}  // namespace

void KnifeDamageTrigger::Activate(Knife* entering) {
    activationTime = Now();
    knife = entering;
    canStopFailRespawn = true;
    respawnStopped = false;
}

void KnifeDamageTrigger::OnTriggerStay(engine::Collider* /*other*/) {
    Knife* inside = knife.get();
    if (!inside) return;
    const float now = Now();
    // A free knife keeps pushing the start forward, so damageTime runs from the last step in which
    // it was free. The early return also skips the hold on the fail respawn.
    if (damageOnlyKinematicKnife && !(inside->rigidbody && inside->rigidbody->isKinematic())) {
        activationTime = now;
        return;
    }
    if (now - activationTime >= damageTime) {
        if (fatal) inside->ApplyDamage(inside->Hp().Value(), false);
        else inside->ApplyDamage(damage, dodgable);
        if (IKnifeRespawnLevel* level = GameLevel()) level->Respawn();
        activationTime = now;
        canStopFailRespawn = false;
        Deactivate(inside);
        return;
    }
    // Asked again on each step until the level reports a stopped routine, then not again during
    // this stay.
    if (preventFailRespawn && canStopFailRespawn) {
        IKnifeRespawnLevel* level = GameLevel();
        if (level && level->StopFailRoutine()) {
            canStopFailRespawn = false;
            respawnStopped = true;
        }
    }
}

void KnifeDamageTrigger::Deactivate(Knife* leaving) {
    const Knife* held = knife ? knife.get() : leaving;
    // The level gets its delayed respawn back only if this trigger stopped it and the knife is
    // still failed.
    if (respawnStopped && held && held->IsFailed())
        if (IKnifeRespawnLevel* level = GameLevel()) level->RespawnDelayed();
    knife = nullptr;
}

void KnifeDamageTrigger::Reflect(engine::TypeBuilder<KnifeDamageTrigger>& t) {
    t.Base<KnifeBoxTrigger>()
        .Field("damageTime", &KnifeDamageTrigger::damageTime)
        .Field("damage", &KnifeDamageTrigger::damage)
        .Field("dodgable", &KnifeDamageTrigger::dodgable)
        .Field("fatal", &KnifeDamageTrigger::fatal)
        .Field("preventFailRespawn", &KnifeDamageTrigger::preventFailRespawn)
        .Field("damageOnlyKinematicKnife", &KnifeDamageTrigger::damageOnlyKinematicKnife);
}

REFLECT_TYPE(KnifeDamageTrigger);
