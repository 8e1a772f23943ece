#pragma once
// Owns the level being played: loads a level scene, initialises its root, pauses and
// resumes, pays and reports a finished level, offers the revive rules and unloads it again.
// Each step is announced through an event.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/SubscriptionList.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Routine.h"
#include "game/flow/level/BaseGameLevel.h"
#include "game/flow/modes/ReviveMode.h"
#include "game/progression/data/ResourceValue.h"

class AnalyticsProvider;
class CameraController;
class KnivesStorage;
class LevelsManager;
class PersistanceManager;
class ResourcesStorage;

class GameController : public engine::Behaviour {
public:
    static constexpr int UNLOAD_DELAY_MS = 300;

    ResourceValue revivePrice;
    ResourceValue firstLevelCompletionReward;
    ResourceValue afterwardsLevelCompletionReward;
    bool PauseOnFocus = true;

    engine::Event<BaseGameLevel*> LevelInitialized;
    engine::Event<BaseGameLevel*> LevelDisposed;  // before its scene is unloaded
    engine::Event<BaseGameLevel*, KnifeData*, bool> LevelFinished;  // level, knife, won
    engine::Event<> LevelRespawn;
    engine::Event<engine::Promise<void>> LevelUnload;
    engine::Event<engine::Promise<void>> LevelTransit;
    engine::Event<bool> Paused;

    // The root of the loaded level; none while no level is loaded or once its scene is gone.
    BaseGameLevel* CurrentLevel() const { return currentLevel_.get(); }

    engine::Promise<void> PlayLevel(LevelData* levelData);
    engine::Promise<void> TransitToLevel(LevelData* levelData);
    engine::Promise<void> ReloadCurrentLevel();
    engine::Promise<void> UnloadLevel();
    engine::Promise<void> ExitLevel();

    void PauseGame(bool silent);
    void ResumeGame(bool silent);
    void Respawn();
    void RewindSpawn();
    void SetKnife(KnifeData* knifeData);
    void ChangeKnife(bool next);
    void UnhandleCurrentLevelFinish();

    const ResourceValue& RevivePrice() const { return revivePrice; }
    bool CanRevive() const;
    bool CanReviveForAds() const;
    void Revive(ReviveMode reviveMode);
    int LastLevelFailsCounter() const { return lastLevelFailsCounter; }

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

    static void Reflect(engine::TypeBuilder<GameController>& t);

protected:
    engine::Ref<BaseGameLevel> currentLevel_;
    engine::SubscriptionList levelSubscriptions_;  // on the current level, until it is disposed
    int lastLevelFailsCounter = 0;

private:
    using ProgressPromise = std::optional<engine::Promise<void>>;

    engine::Promise<void> UnloadLevelPromise();
    engine::Promise<void> LoadLevelPromise(LevelData* levelData);
    engine::Routine LoadSequence(LevelData* levelData, engine::Promise<void> promise);
    engine::Routine UnloadSequence(ProgressPromise promise);
    void InitGameLevel(BaseGameLevel* gameLevel, LevelData* levelData);
    void DisposeGameLevel(BaseGameLevel* gameLevel);
    void HandleLevelFinish(BaseGameLevel* level, bool isWin);
    void HandleLevelRespawned();
    void SetCameraActive(bool active);
    std::optional<std::string> CurrentKnifeName() const;
    float PlayTime() const;

    engine::Ref<CameraController> cameraController;      // injected
    engine::Ref<LevelsManager> levelsManager;            // injected
    engine::Ref<KnivesStorage> knives;                   // injected
    engine::Ref<ResourcesStorage> resources;             // injected
    engine::Ref<AnalyticsProvider> analytics;            // injected
    engine::Ref<PersistanceManager> persistanceManager;  // injected

    std::optional<engine::Promise<void>> levelUnloadPromise;
    double levelInitTime = 0.0;  // real time
};
