/*
 * Runs a level's life as coroutines: a load first runs the whole unload sequence, then loads the
 * scene, initialises its root and settles the caller's promise. Unloading disposes the level
 * before its scene goes. In between, the level's Finished event leads to HandleLevelFinish, which
 * pays rewards, reports, marks the record completed and saves. The current level and the injected
 * services may be absent, so methods test them before use.
 */
#include "game/flow/GameController.h"

#include <malloc.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/DIContainer.h"
#include "game/flow/level/LevelLoader.h"
#include "game/flow/modes/LivesModeComponent.h"
#include "game/flow/modes/ResourcesModeComponent.h"
#include "game/knife/CameraController.h"
#include "game/progression/data/KnifeData.h"
#include "game/progression/data/LevelData.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/economy/KnivesStorage.h"
#include "game/progression/economy/LevelsManager.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/save/PersistanceManager.h"
#include "game/services/analytics/AnalyticsProvider.h"
#include "game/services/analytics/LevelFinishEvent.h"
#include "game/services/analytics/ResourcesReceiveEvent.h"

using Brontavel::Analytics::LevelExitEvent;
using Brontavel::Analytics::LevelLoseEvent;
using Brontavel::Analytics::LevelWinEvent;
using Brontavel::Analytics::ResourcesReceiveEvent;

void GameController::Awake() {
    // The camera stays off until LoadSequence has a level initialised.
    SetCameraActive(false);
}

// ---- loading and unloading ----

engine::Promise<void> GameController::PlayLevel(LevelData* levelData) {
    return LoadLevelPromise(levelData);
}

engine::Promise<void> GameController::TransitToLevel(LevelData* levelData) {
    // Listeners and the caller share one promise; PlayLevel does the same load without the
    // announcement.
    engine::Promise<void> promise = LoadLevelPromise(levelData);
    LevelTransit.Raise(promise);
    return promise;
}

engine::Promise<void> GameController::ReloadCurrentLevel() {
    // The record is read now, because the load disposes this level first. With no level it is
    // null, and the load then logs an error and rejects.
    BaseGameLevel* level = CurrentLevel();
    return LoadLevelPromise(level ? level->GetLevelData() : nullptr);
}

engine::Promise<void> GameController::UnloadLevel() {
    engine::Promise<void> promise = UnloadLevelPromise();
    LevelUnload.Raise(promise);
    return promise;
}

engine::Promise<void> GameController::ExitLevel() {
    // Number and play time are taken before the unload starts. An index of 4 is reported as level
    // 5; without a levels manager the number is 0.
    const int levelNumber = levelsManager ? levelsManager->GetLastLavelIndex() + 1 : 0;
    const float playTime = PlayTime();
    engine::Promise<void> promise = UnloadLevel();
    if (analytics) {
        LevelExitEvent event(levelNumber, CurrentKnifeName(), playTime);
        analytics->SendEvent(event);
    }
    return promise;
}

engine::Promise<void> GameController::UnloadLevelPromise() {
    // A call made while an earlier unload is pending shares its promise, so repeated calls do not
    // dispose the level twice.
    if (levelUnloadPromise && levelUnloadPromise->IsPending()) return *levelUnloadPromise;
    engine::Promise<void> promise;
    // Recorded before the routine starts, so a call made from within it already finds it pending.
    // Copies of a promise share one state, so this one settles with the routine's.
    levelUnloadPromise = promise;
    StartRoutine(UnloadSequence(promise));
    return promise;
}

engine::Promise<void> GameController::LoadLevelPromise(LevelData* levelData) {
    engine::Promise<void> promise;
    StartRoutine(LoadSequence(levelData, promise));
    return promise;
}

engine::Routine GameController::LoadSequence(LevelData* levelData, engine::Promise<void> promise) {
    // No promise is passed, so the unload's progress and failure do not touch the load's promise:
    // a failed unload is logged and the load goes on.
    co_await UnloadSequence(std::nullopt);
    BaseGameLevel* level = nullptr;
    if (levelData) {
        level = co_await LevelLoader::LoadFromScene(levelData->masterLevel, promise);
    } else {
        engine::Log::Error("[GameController] no level record to load");
    }
    currentLevel_ = level;
    // A missing record and a scene that gives no level both end here, with the camera still off.
    if (!level) {
        promise.Reject();
        co_return;
    }
    // The promise resolves only after this, so whoever waits on it finds the level injected and
    // subscribed. StartLevel is not called here.
    InitGameLevel(level, levelData);
    SetCameraActive(true);
    promise.Resolve();
}

engine::Routine GameController::UnloadSequence(ProgressPromise promise) {
    if (promise) promise->ReportProgress(0.0f);
    // Real time, so the wait also ends while the game is paused at time scale 0. 300 / 1000.0f
    // gives 0.3 s; an integer divisor would give 0.
    co_await engine::WaitForSecondsRealtime(UNLOAD_DELAY_MS / 1000.0f);
    bool failed = false;
    std::string failure;
    // Looked up after the delay, so a level whose scene went away in the meantime reads as none.
    if (BaseGameLevel* level = CurrentLevel()) {
        DisposeGameLevel(level);
        try {
            co_await LevelLoader::Unload(level, promise);
        } catch (...) {
            // Settle the promise anyway, so later loads and unloads are not held up.
            failed = true;
            // Kept as text because the exception is gone once the handler ends; the clean-up below
            // runs in either case.
            failure = engine::Error::FromCurrentException().message();
        }
        currentLevel_ = nullptr;
    } else if (promise) {
        // With nothing to unload, a progress display still reaches its end.
        promise->ReportProgress(1.0f);
    }
    SetCameraActive(false);
    malloc_trim(0);  // hand the previous level's memory back
    if (failed) {
        engine::Log::Error("[GameController] the level scene could not be unloaded: " + failure);
        if (promise) promise->Reject(engine::Error(failure));
    } else if (promise) {
        promise->Resolve();
    }
}

void GameController::InitGameLevel(BaseGameLevel* gameLevel, LevelData* levelData) {
    // Time scale and physics are global, so a pause left from before would freeze the new level.
    // Not silent, so listeners hear the resume.
    ResumeGame(false);
    if (gameLevel) {
        currentLevel_ = gameLevel;
        // Subscribed before Init, so nothing the level raises while initialising is missed.
        levelSubscriptions_.Subscribe(gameLevel->Finished, this, &GameController::HandleLevelFinish);
        levelSubscriptions_.Subscribe(gameLevel->Respawned, this, &GameController::HandleLevelRespawned);
        gameLevel->Init(levelData, knives ? knives->CurrentKnifeData() : nullptr);
        LevelInitialized.Raise(gameLevel);
    }
    // Losses are counted per load: reloading the same level also renews its revives.
    lastLevelFailsCounter = 0;
    levelInitTime = engine::Time::realtimeSinceStartup;
}

void GameController::DisposeGameLevel(BaseGameLevel* gameLevel) {
    ResumeGame(false);
    gameLevel->Dispose();
    levelSubscriptions_.Clear();
    // Raised last, so listeners get a level that has already returned its knife and pooled objects
    // but whose scene is still loaded.
    LevelDisposed.Raise(gameLevel);
}

// ---- play control ----

void GameController::PauseGame(bool silent) {
    // Scale 0 holds up waits in game time, such as a level's delayed respawn. A silent pause does
    // the same and leaves out only the event.
    engine::Time::timeScale = 0.0f;
    engine::Physics::autoSimulation = false;
    if (!silent) Paused.Raise(true);
}

void GameController::ResumeGame(bool silent) {
    // Goes back to normal speed, not to the scale that held before the pause.
    engine::Time::timeScale = 1.0f;
    engine::Physics::autoSimulation = true;
    if (!silent) Paused.Raise(false);
}

void GameController::Respawn() {
    if (BaseGameLevel* level = CurrentLevel()) level->Respawn();
}

void GameController::RewindSpawn() {
    if (BaseGameLevel* level = CurrentLevel()) level->RewindSpawn();
}

void GameController::SetKnife(KnifeData* knifeData) {
    // Stored even without a level, so the next level to be initialised starts with this knife.
    if (knives) knives->SetCurrentKnifeData(knifeData);
    if (BaseGameLevel* level = CurrentLevel()) level->SetKnife(knifeData);
}

void GameController::ChangeKnife(bool next) {
    if (!knives || knives->KnivesData().empty()) return;
    const auto& list = knives->KnivesData();
    const KnifeData* current = knives->CurrentKnifeData();
    int index = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == current) {
            index = static_cast<int>(i);
            break;
        }
    }
    // The choice wraps at both ends: with 5 knives, next from index 4 gives 5 and becomes 0,
    // previous from 0 gives -1 and becomes 4. A current knife that is not in the list counts as
    // index 0.
    index += next ? 1 : -1;
    const int count = static_cast<int>(list.size());
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    KnifeData* knife = list[static_cast<size_t>(index)].get();
    knives->SetCurrentKnifeData(knife);
    if (BaseGameLevel* level = CurrentLevel()) {
        // Unlike SetKnife, this also calls the level's OnKnifeChange hook. The respawn then puts
        // the new knife at the spawn point, unless the level has ended.
        level->ChangeKnife(knife);
        level->Respawn();
    }
}

void GameController::UnhandleCurrentLevelFinish() {
    // Drops the finish handler alone; respawns are still passed on. A finish then brings no
    // reward, report or save from this controller.
    if (BaseGameLevel* level = CurrentLevel()) level->Finished.Unsubscribe(this, &GameController::HandleLevelFinish);
}

// ---- revive ----

bool GameController::CanRevive() const {
    const BaseGameLevel* level = CurrentLevel();
    if (!level) return false;
    const LevelData* record = level->GetLevelData();
    // A level without a record has no limit on its revives here.
    if (!record) return true;
    // The loss just suffered is already counted: after the first and second the counter is 1 and 2
    // and a revive is offered, after the third it is 3 and none is.
    return record->revivable && lastLevelFailsCounter < 3;
}

bool GameController::CanReviveForAds() const {
    // One loss stricter: with the counter at 1 an ad revive is possible, at 2 only the other kind.
    return CanRevive() && lastLevelFailsCounter < 2;
}

void GameController::Revive(ReviveMode reviveMode) {
    BaseGameLevel* level = CurrentLevel();
    if (!level) return;
    // A level without a lives component ignores the call.
    if (auto* lives = level->gameObject()->GetComponent<LivesModeComponent>()) lives->Revive(reviveMode);
}

// ---- level end ----

void GameController::HandleLevelFinish(BaseGameLevel* level, bool isWin) {
    LevelData* record = CurrentLevel() ? CurrentLevel()->GetLevelData() : nullptr;
    const float playTime = PlayTime();
    // Read before a win can switch the level set below, so the switch cannot change the number
    // reported.
    const int levelNumber = levelsManager ? levelsManager->GetLastLavelIndex() + 1 : 0;
    const std::optional<std::string> knifeName = CurrentKnifeName();

    if (isWin) {
        auto* gathered = level ? level->gameObject()->GetComponent<ResourcesModeComponent>() : nullptr;
        if (gathered) {
            // Without a level record there is nothing to complete, so no completion reward.
            if (record) gathered->Add(record->isCompleted ? afterwardsLevelCompletionReward : firstLevelCompletionReward);
            // Converted after the completion reward is added, so the payout and both events carry
            // the gathered resources and the reward together.
            std::optional<std::vector<ResourceValue>> paid = ResourceValue::ConvertDictToArr(&gathered->Resources());
            if (resources) resources->AddRange(paid);
            if (analytics) {
                LevelWinEvent win(levelNumber, knifeName, playTime, paid);
                analytics->SendEvent(win);
                ResourcesReceiveEvent received(paid, "level_win", "level_finish");
                analytics->SendEvent(received);
            }
        } else if (analytics) {
            LevelWinEvent win(levelNumber, knifeName, playTime, std::nullopt);
            analytics->SendEvent(win);
        }
        // Set after the reward was chosen, or a first win would be paid as a repeated one, and
        // before the set is tested, so that this level counts towards completing it.
        if (record) record->isCompleted = true;
        if (levelsManager) {
            LevelsData* set = levelsManager->CurrentLevelsSet();
            if (set && set->IsAllLevelsCompleted()) levelsManager->SetCurrentLevelsSet(levelsManager->GetNextLevelsSet());
        }
        SetCameraActive(false);
    } else {
        // Raised before LevelFinished, so a listener that asks CanRevive() gets an answer that
        // includes this loss.
        ++lastLevelFailsCounter;
        if (analytics) {
            LevelLoseEvent lose(levelNumber, knifeName, playTime);
            analytics->SendEvent(lose);
        }
    }
    LevelFinished.Raise(CurrentLevel(), knives ? knives->CurrentKnifeData() : nullptr, isWin);
    // Saving comes last, after the rewards, the completion flag and whatever listeners changed
    // while LevelFinished was raised.
    if (persistanceManager) persistanceManager->Save(SaveType::Cloud);
}

void GameController::HandleLevelRespawned() {
    LevelRespawn.Raise();
}

void GameController::OnApplicationFocus(bool hasFocus) {
    // Acts when focus comes back, not when it is lost, so the player returns to a paused level. An
    // ended level is not paused.
    if (!hasFocus || !PauseOnFocus) return;
    BaseGameLevel* level = CurrentLevel();
    if (level && !level->IsEnded()) PauseGame(false);
}

void GameController::SetCameraActive(bool active) {
    if (cameraController) cameraController->SetActive(active);
}

std::optional<std::string> GameController::CurrentKnifeName() const {
    const KnifeData* knife = knives ? knives->CurrentKnifeData() : nullptr;
    if (!knife) return std::nullopt;
    return knife->name();
}

float GameController::PlayTime() const {
    // Real time since InitGameLevel, pauses included. The subtraction is done in double and only
    // the difference is narrowed, which keeps its precision in long sessions.
    return static_cast<float>(engine::Time::realtimeSinceStartup - levelInitTime);
}

void GameController::Reflect(engine::TypeBuilder<GameController>& t) {
    t.Base<engine::Behaviour>()
        .Field("revivePrice", &GameController::revivePrice)
        .Field("firstLevelCompletionReward", &GameController::firstLevelCompletionReward)
        .Field("afterwardsLevelCompletionReward", &GameController::afterwardsLevelCompletionReward)
        .Field("PauseOnFocus", &GameController::PauseOnFocus)
        .Inject("cameraController", &GameController::cameraController)
        .Inject("levelsManager", &GameController::levelsManager)
        .Inject("knives", &GameController::knives)
        .Inject("resources", &GameController::resources)
        .Inject("analytics", &GameController::analytics)
        .Inject("persistanceManager", &GameController::persistanceManager);
}

REFLECT_TYPE(GameController);
DI_SERVICE(GameController);
// The level being played, asked anew at each lookup (none while no level is loaded).
DI_FACTORY(BaseGameLevel, []() -> engine::Object* {
    auto* controller = DIContainer::Get<GameController>();
    return controller ? controller->CurrentLevel() : nullptr;
});
