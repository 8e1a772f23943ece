#include "game/audio/SoundIds.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SynthSound.h"

namespace SoundIds {

void MapSynthSounds() {
    using engine::AudioEngine;
    using engine::SynthSound;
    AudioEngine::MapEvent(EVENTS::KNIFE_STUCK, SynthSound::Thud());
    AudioEngine::MapEvent(EVENTS::KNIFE_HIT, SynthSound::Clink());
    AudioEngine::MapEvent(EVENTS::COIN_ONGATHER, SynthSound::Coin());
    AudioEngine::MapEvent(EVENTS::RESOURCE_ONGATHER, SynthSound::Coin());
    AudioEngine::MapEvent(EVENTS::CONFETTI_BOOM, SynthSound::Sparkle());
    AudioEngine::MapEvent(EVENTS::VICTORY, SynthSound::Fanfare());
    AudioEngine::MapEvent(EVENTS::DAMAGE, SynthSound::Buzz());
    AudioEngine::MapEvent(EVENTS::KNIFE_DAMAGED, SynthSound::Buzz());
    AudioEngine::MapEvent(EVENTS::UI_BUTTON_DOWN, SynthSound::Click());
}

}  // namespace SoundIds
