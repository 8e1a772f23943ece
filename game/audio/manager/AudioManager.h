#pragma once
// The game's global sound emitter: posts the global sound events on its own object and sets the
// middleware's global states (area, game, health) from the level's and the knife's events. It
// also holds the two mute flags that the settings, the in-level screen and the save change.
//
// The sound ids and switches of this folder are used by the level world, so this header names
// the game's higher services by declaration only; the implementation, which needs them whole,
// lives in game/audio/manager.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/SubscriptionList.h"
#include "engine/runtime/Component.h"
#include "game/core/IDIContainerCallbackReceiver.h"

class BaseGameLevel;
class GameController;
class Knife;
class KnifeController;
class KnifeData;
class LevelsData;
class LevelsManager;
class PersistanceManager;

class AudioManager : public engine::Behaviour, public IDIContainerCallbackReceiver {
public:
    // The setters post on every call, also when the flag does not change.
    bool SoundMuted() const { return m_soundsMuted; }
    void SetSoundMuted(bool muted);  // SOUNDOFF / SOUNDON
    bool MusicMuted() const { return m_musicMuted; }
    void SetMusicMuted(bool muted);  // MUSICOFF / MUSICON
    // Pauses (true) or resumes the whole sound output.
    void Suspend(bool suspend);

    // Hands the persistence manager this service's part of the save's settings; done at set-up.
    void AddSavePart(PersistanceManager& persistance);
    void DIContainerSetupDone() override;

    // Posts GAME_INIT, subscribes to the level, knife and level-set events and applies the
    // current level set.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<AudioManager>& t);

private:
    void HandleLevelsSetChanged(LevelsData* levelsSet);
    void HandleLevelInitialized(BaseGameLevel* level);
    void HandleLevelDisposed(BaseGameLevel* level);
    void HandleLevelFinished(BaseGameLevel* level, KnifeData* knifeData, bool won);
    void HandleLivesChanged(int lives, int maxLives);
    void HandleRevived();
    void HandleKnifeChanged(Knife* knife);
    void HandleKnifeDamaged(int damage, bool dodgable);
    void SetState(uint32_t groupId, uint32_t stateId);
    void Post(uint32_t eventId);

    bool m_soundsMuted = false;
    bool m_musicMuted = false;

    engine::Ref<GameController> gameController;    // injected
    engine::Ref<KnifeController> knifeController;  // injected
    engine::Ref<LevelsManager> levelsManager;      // injected

    uint32_t currentLevelArea = 0;     // AREA_STATE state of the loaded level; 0 before the first
    uint32_t currentLevelSetArea = 0;  // AREA_STATE state of the current level set

    engine::SubscriptionList levelSubscriptions_;  // on the loaded level's lives, until it is disposed
};
