/*
 * Posts one of two audio events on the component's own game object, one for hiding and one for
 * coming out. The constructor presets both ids from the sound table and reflected data can replace
 * them; an id of 0 makes its call silent.
 */
#include "game/world/objects/traps/TonalChainsawMobSounds.h"

#include "engine/audio/AudioEngine.h"
#include "game/audio/SoundIds.h"

TonalChainsawMobSounds::TonalChainsawMobSounds()
    : hideEvent(SoundIds::EVENTS::CHAINSAW_ONHIDE), unhideEvent(SoundIds::EVENTS::CHAINSAW_ONUNHIDE) {}

void TonalChainsawMobSounds::PlayOnHide() {
    if (hideEvent) engine::AudioEngine::PostEvent(hideEvent, gameObject());
}

void TonalChainsawMobSounds::PlayOnUnHide() {
    if (unhideEvent) engine::AudioEngine::PostEvent(unhideEvent, gameObject());
}

void TonalChainsawMobSounds::Reflect(engine::TypeBuilder<TonalChainsawMobSounds>& t) {
    t.Base<engine::Behaviour>()
        .Field("hideEvent", &TonalChainsawMobSounds::hideEvent)
        .Field("unhideEvent", &TonalChainsawMobSounds::unhideEvent);
}

REFLECT_TYPE(TonalChainsawMobSounds);
