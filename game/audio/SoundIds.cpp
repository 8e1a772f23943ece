/*
 * Ties the game's sound events to synthesized effects and to the mute state of two buses. Once the
 * table is registered, posting an event id is enough to play its effect or to switch a bus, so
 * callers deal in ids only.
 */
#include "game/audio/SoundIds.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SynthSound.h"

namespace SoundIds {

void MapSynthSounds() {
    using engine::AudioEngine;
    using engine::SynthSound;
    // Every synthesized sound is an effect: the sound toggle mutes them, the music toggle has
    // nothing to silence until there is music.
    constexpr uint32_t sounds = BUSSES::SOUNDS;
    AudioEngine::MapEvent(EVENTS::KNIFE_STUCK, SynthSound::Thud(), sounds);
    AudioEngine::MapEvent(EVENTS::KNIFE_HIT, SynthSound::Clink(), sounds);
    AudioEngine::MapEvent(EVENTS::COIN_ONGATHER, SynthSound::Coin(), sounds);
    AudioEngine::MapEvent(EVENTS::RESOURCE_ONGATHER, SynthSound::Coin(), sounds);
    AudioEngine::MapEvent(EVENTS::CONFETTI_BOOM, SynthSound::Sparkle(), sounds);
    AudioEngine::MapEvent(EVENTS::VICTORY, SynthSound::Fanfare(), sounds);
    AudioEngine::MapEvent(EVENTS::DAMAGE, SynthSound::Buzz(), sounds);
    AudioEngine::MapEvent(EVENTS::KNIFE_DAMAGED, SynthSound::Buzz(), sounds);
    AudioEngine::MapEvent(EVENTS::UI_BUTTON_DOWN, SynthSound::Click(), sounds);
    // Each bus has a pair of events: true belongs to the one that mutes, false to the one that
    // lifts the mute.
    AudioEngine::MapBusMute(EVENTS::SOUNDOFF, sounds, true);
    AudioEngine::MapBusMute(EVENTS::SOUNDON, sounds, false);
    // No effect above is routed to this bus, so these two events leave the effects alone.
    AudioEngine::MapBusMute(EVENTS::MUSICOFF, BUSSES::MUSIC, true);
    AudioEngine::MapBusMute(EVENTS::MUSICON, BUSSES::MUSIC, false);
}

}  // namespace SoundIds
