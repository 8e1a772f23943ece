#pragma once
// The game's global sound emitter. For now: the two mute flags that settings and the save use.
#include "engine/runtime/Component.h"

class AudioManager : public engine::Behaviour {
public:
    bool SoundMuted() const { return m_soundsMuted; }
    void SetSoundMuted(bool muted);
    bool MusicMuted() const { return m_musicMuted; }
    void SetMusicMuted(bool muted);

    // Gives the stand-in middleware its sounds.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<AudioManager>& t);

private:
    bool m_soundsMuted = false;
    bool m_musicMuted = false;
};
