#pragma once
// The game's global sound emitter. For now: the two mute flags that settings and the save use.
#include "engine/runtime/Component.h"
#include "game/core/IDIContainerCallbackReceiver.h"

class PersistanceManager;

class AudioManager : public engine::Behaviour, public IDIContainerCallbackReceiver {
public:
    bool SoundMuted() const { return m_soundsMuted; }
    void SetSoundMuted(bool muted);
    bool MusicMuted() const { return m_musicMuted; }
    void SetMusicMuted(bool muted);
    // Hands the persistence manager this service's part of the save's settings; done at set-up.
    void AddSavePart(PersistanceManager& persistance);
    void DIContainerSetupDone() override;

    // Gives the stand-in middleware its sounds.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<AudioManager>& t);

private:
    bool m_soundsMuted = false;
    bool m_musicMuted = false;
};
