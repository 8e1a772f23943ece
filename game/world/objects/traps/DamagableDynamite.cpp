/*
 * Puts a countdown between the killing hit and the death. ApplyDamage filters the hits, OnDie
 * starts the blinking and the Detonation routine, and Detonate sets off the linked charge before
 * running the base class's OnDie, which was held back until then.
 */
#include "game/world/objects/traps/DamagableDynamite.h"

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/audio/SoundIds.h"
#include "game/world/objects/effects/ToonBlinker.h"
#include "game/world/objects/traps/Dynamite.h"

void DamagableDynamite::OnEnable() {
    // A charge switched off mid-countdown and enabled again starts whole: no leftover countdown.
    // Before the refill, which kills a charge without health and starts its countdown at once.
    StopRoutine(countdown);
    countdown = {};
    DamagableObject::OnEnable();
}

void DamagableDynamite::ApplyDamage(DamageData damage) {
    // A charge that is no longer alive drops the hit here, so hits during the countdown cannot
    // start it over.
    if (!IsAlive() || damage.powerType == DamagePowerType::Scratch) return;
    DamagableObject::ApplyDamage(damage);
}

void DamagableDynamite::OnDie() {
    if (ToonBlinker* b = blinker.get()) b->PlayEffect(detonationDelay);
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::TNT_BLINKER, gameObject());
    // Without a delay the blast happens inside this very call, with no routine started.
    if (detonationDelay <= 0.0f) {
        Detonate();
        return;
    }
    // Keeps a single countdown running if OnDie is called again; the new one starts from the full
    // delay.
    StopRoutine(countdown);
    countdown = StartRoutine(Detonation());
}

bool DamagableDynamite::IsCountingDown() const {
    return engine::RoutineScheduler::Main().IsRunning(countdown);
}

engine::Routine DamagableDynamite::Detonation() {
    float left = detonationDelay;
    while (left > 0.0f) {
        co_await engine::NextFrame();
        // A delay of 1 with frames of 0.4 s leaves 0.6, 0.2 and -0.2, so it detonates on the third
        // frame.
        left -= engine::Time::deltaTime;
    }
    Detonate();
}

void DamagableDynamite::Detonate() {
    if (Dynamite* d = dynamite.get()) d->Explode();
    engine::AudioEngine::StopAll(gameObject());
    DamagableObject::OnDie();
    gameObject()->SetActive(false);
}

void DamagableDynamite::Reflect(engine::TypeBuilder<DamagableDynamite>& t) {
    t.Base<DamagableObject>()
        .Field("detonationDelay", &DamagableDynamite::detonationDelay)
        .Field("dynamite", &DamagableDynamite::dynamite)
        .Field("blinker", &DamagableDynamite::blinker);
}

REFLECT_TYPE(DamagableDynamite);
