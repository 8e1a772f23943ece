#include "game/audio/AudioManager.h"

REFLECT_TYPE(AudioManager);

void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) { t.Base<engine::Behaviour>(); }

void AudioManager::SetSoundMuted(bool muted) { m_soundsMuted = muted; }

void AudioManager::SetMusicMuted(bool muted) { m_musicMuted = muted; }
