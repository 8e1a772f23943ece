/*
 * Keeps the two mute flags and ties them to the settings part of the save. When the container's
 * set-up is done, the service hands the persistence manager two callbacks: one copies the flags
 * into the settings, the other passes loaded values to the setters. Here the setters only store
 * the flag.
 */
#include "game/audio/AudioManager.h"

#include "game/audio/SoundIds.h"
#include "game/core/DIContainer.h"
#include "game/save/PersistanceManager.h"

REFLECT_TYPE(AudioManager);
DI_SERVICE(AudioManager);

void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) { t.Base<engine::Behaviour>(); }

void AudioManager::SetSoundMuted(bool muted) { m_soundsMuted = muted; }

void AudioManager::SetMusicMuted(bool muted) { m_musicMuted = muted; }

void AudioManager::Awake() {
    SoundIds::MapSynthSounds();
}

void AudioManager::AddSavePart(PersistanceManager& persistance) {
    // Both callbacks capture this, so the manager must be alive whenever they run.
    persistance.AddSettingsPart(SavePart::Sound, this,
                                {.save =
                                     [this](SettingsSaveData& settings) {
                                         settings.muteM = MusicMuted();
                                         settings.muteS = SoundMuted();
                                     },
                                 .load =
                                     [this](const SettingsSaveData& settings) {
                                         SetMusicMuted(settings.muteM);
                                         SetSoundMuted(settings.muteS);
                                     }});
}

void AudioManager::DIContainerSetupDone() {
    // Without a persistence manager the flags keep their defaults until a setter is called.
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) AddSavePart(*persistance);
}
