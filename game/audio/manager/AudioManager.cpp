/*
 * Turns game events into global audio states and posted audio events. Awake subscribes to the
 * level, knife and level-set sources, whose handlers set the area, game and health states and post
 * on this component's own object. Subscriptions to a level's lives sit in a separate list, because
 * they must end with that level while the others stay. The mute flags reach the audio engine as
 * events, and the save through callbacks registered once the container is set up.
 */
#include "game/audio/manager/AudioManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/runtime/GameObject.h"
#include "game/audio/SoundIds.h"
#include "game/core/DIContainer.h"
#include "game/flow/GameController.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/flow/modes/LivesModeComponent.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeController.h"
#include "game/progression/data/KnifeData.h"
#include "game/progression/data/LevelData.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/save/PersistanceManager.h"

REFLECT_TYPE(AudioManager);
DI_SERVICE(AudioManager);

namespace {

namespace EVENTS = SoundIds::EVENTS;
namespace AREA = SoundIds::STATES::AREA_STATE;
namespace GAME = SoundIds::STATES::GAME_STATE;
namespace HEALTH = SoundIds::STATES::HEALTH_STATE;

// The area of a level; 0 for a location the music has no area for.
uint32_t LevelArea(LevelLocationType location) {
    switch (location) {
        case LevelLocationType::Jungle: return AREA::STATE::JUNGLE;
        case LevelLocationType::Mines: return AREA::STATE::MINE;
        case LevelLocationType::Tutorial: return AREA::STATE::TUTORIAL;
    }
    return 0;
}

LivesModeComponent* LivesOf(BaseGameLevel* level) {
    // Null stands both for no level and for a level object without a lives component.
    return level ? level->gameObject()->GetComponent<LivesModeComponent>() : nullptr;
}

}  // namespace

void AudioManager::Reflect(engine::TypeBuilder<AudioManager>& t) {
    t.Base<engine::Behaviour>()
        .Inject("gameController", &AudioManager::gameController)
        .Inject("knifeController", &AudioManager::knifeController)
        .Inject("levelsManager", &AudioManager::levelsManager);
}

void AudioManager::SetSoundMuted(bool muted) {
    m_soundsMuted = muted;
    // The flag alone silences nothing: the event is what mutes or unmutes the bus in the audio
    // engine.
    Post(muted ? EVENTS::SOUNDOFF : EVENTS::SOUNDON);
}

void AudioManager::SetMusicMuted(bool muted) {
    m_musicMuted = muted;
    Post(muted ? EVENTS::MUSICOFF : EVENTS::MUSICON);
}

void AudioManager::Suspend(bool suspend) {
    if (suspend)
        engine::AudioEngine::Suspend();
    else
        engine::AudioEngine::WakeUp();
}

void AudioManager::Awake() {
    // The event table is filled before anything is posted, including what the level-set handler
    // below may post at once.
    SoundIds::MapSynthSounds();
    Post(EVENTS::GAME_INIT);
    // The injected references are read here, so they must be filled before Awake runs. Each source
    // is optional, and a missing one costs only its own events.
    if (GameController* game = gameController.get()) {
        game->LevelInitialized.Subscribe(this, &AudioManager::HandleLevelInitialized);
        game->LevelDisposed.Subscribe(this, &AudioManager::HandleLevelDisposed);
        game->LevelFinished.Subscribe(this, &AudioManager::HandleLevelFinished);
    }
    if (KnifeController* knives = knifeController.get()) {
        knives->KnifeChanged.Subscribe(this, &AudioManager::HandleKnifeChanged);
        knives->Damaged.Subscribe(this, &AudioManager::HandleKnifeDamaged);
    }
    if (LevelsManager* levels = levelsManager.get()) {
        // The current set is applied by hand, because the subscription that follows reports later
        // changes only.
        HandleLevelsSetChanged(levels->CurrentLevelsSet());
        levels->CurrentLevelsSetChanged.Subscribe(this, &AudioManager::HandleLevelsSetChanged);
    }
}

// Before the save is loaded there may be no set yet: nothing to play then.
void AudioManager::HandleLevelsSetChanged(LevelsData* levelsSet) {
    if (!levelsSet) return;
    // A two-way choice: every location other than Mines, Tutorial included, counts as jungle here,
    // unlike in LevelArea.
    currentLevelSetArea = levelsSet->LocationType() == LevelLocationType::Mines ? AREA::STATE::MINE : AREA::STATE::JUNGLE;
    SetState(AREA::GROUP, currentLevelSetArea);
    Post(EVENTS::MUSIC_PLAY);
}

void AudioManager::HandleLevelInitialized(BaseGameLevel* level) {
    if (!level) return;
    levelSubscriptions_.Clear();  // a level initialised again without a dispose is followed once
    if (const LevelData* levelData = level->GetLevelData()) {
        // A location without an area keeps the area of the level before it. Until some level has
        // supplied one, the field is 0 and no area state is sent.
        if (uint32_t area = LevelArea(levelData->LocationType)) currentLevelArea = area;
        if (currentLevelArea != 0) SetState(AREA::GROUP, currentLevelArea);
        SetState(GAME::GROUP, GAME::STATE::GAMEPLAY);
    }
    if (LivesModeComponent* lives = LivesOf(level)) {
        // The starting lives are applied by hand, so the health state does not wait for the first
        // change.
        HandleLivesChanged(lives->Lives(), lives->MaxLives());
        levelSubscriptions_.Subscribe(lives->Changed, this, &AudioManager::HandleLivesChanged);
        levelSubscriptions_.Subscribe(lives->Revived, this, &AudioManager::HandleRevived);
    }
    // The game has no boss-fight win condition and no rising-lava mode yet: once it has, a boss
    // level sets BOSS here and posts BOSSFIGHT_STARTED after GAMEPLAY, a lava level LAVALEVEL_STARTED.
    SetState(GAME::GROUP, GAME::STATE::GAMEPLAY);
    // Posted after the states, so that the area and game state are in place when the event is
    // handled.
    Post(EVENTS::GAMEPLAY);
}

// The states stay as they are until the next level or level set.
void AudioManager::HandleLevelDisposed(BaseGameLevel* /*level*/) {
    Post(EVENTS::MENU);
    levelSubscriptions_.Clear();
}

void AudioManager::HandleLevelFinished(BaseGameLevel* /*level*/, KnifeData* /*knifeData*/, bool won) {
    Post(won ? EVENTS::VICTORY : EVENTS::DEATH);
}

// Between the two thresholds the state stays: low health lasts until the lives are full again.
void AudioManager::HandleLivesChanged(int lives, int maxLives) {
    // With a maximum of zero, zero lives would pass both tests below and set healthy and then low.
    if (maxLives == 0) return;
    if (lives == maxLives) SetState(HEALTH::GROUP, HEALTH::STATE::HEALTHY);
    // With a maximum of 3, one life gives 1.0 >= 1 and is low, while two lives match neither test.
    // With a maximum of 5 the limit is about 1.67, so again one life or none is low.
    if (static_cast<float>(maxLives) / 3.0f >= static_cast<float>(lives)) SetState(HEALTH::GROUP, HEALTH::STATE::LOWHP);
}

void AudioManager::HandleRevived() {
    // The level-set handler writes the same state group, so the level's own area is sent again
    // before the event.
    if (currentLevelArea != 0) SetState(AREA::GROUP, currentLevelArea);
    Post(EVENTS::REVIVE);
}

void AudioManager::HandleKnifeChanged(Knife* knife) {
    const KnifeData* knifeData = knife ? knife->GetKnifeData() : nullptr;
    // A knife without a valid switch leaves the switch of the previous knife in place.
    if (!knifeData || !knifeData->knifeSound.IsValid()) return;
    // Set on the same object that Post uses, so that the switch applies to events posted from
    // here.
    engine::AudioEngine::SetSwitch(knifeData->knifeSound.groupId, knifeData->knifeSound.valueId, gameObject());
}

void AudioManager::HandleKnifeDamaged(int /*damage*/, bool /*dodgable*/) { Post(EVENTS::KNIFE_DAMAGED); }

void AudioManager::SetState(uint32_t groupId, uint32_t stateId) { engine::AudioEngine::SetState(groupId, stateId); }

void AudioManager::Post(uint32_t eventId) { engine::AudioEngine::PostEvent(eventId, gameObject()); }

void AudioManager::AddSavePart(PersistanceManager& persistance) {
    // Loading goes through the setters rather than the fields, so a restored mute is also posted
    // to the audio engine. Both callbacks capture this and need the manager alive when they run.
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
    // Looked up only after the container has registered its services, so the order of registration
    // does not matter.
    if (auto* persistance = DIContainer::Get<PersistanceManager>()) AddSavePart(*persistance);
}
