#include "game/audio/AudioManager.h"

#include "game/audio/SoundIds.h"
#include "game/core/DIContainer.h"

REFLECT_TYPE(AudioManager);
DI_SERVICE(AudioManager);

void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) { t.Base<engine::Behaviour>(); }

void AudioManager::SetSoundMuted(bool muted) { m_soundsMuted = muted; }

void AudioManager::SetMusicMuted(bool muted) { m_musicMuted = muted; }

void AudioManager::Awake() {
    SoundIds::MapSynthSounds();
}
