/*
 * Runs scene loading and unloading as routines on the main scheduler. Each public call makes a
 * promise, hands a copy to its routine and returns it. The routine polls the engine's operation at
 * a fixed real-time interval, forwards its progress and settles the promise on each way out.
 */
#include "game/flow/level/LevelLoader.h"

#include "engine/core/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SceneManager.h"
#include "game/core/Extensions.h"
#include "game/flow/level/BaseGameLevel.h"

namespace {

using ProgressPromise = std::optional<engine::Promise<void>>;

void Report(const ProgressPromise& promise, float progress) {
    if (promise) promise->ReportProgress(progress);
}

// The parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the caller's scene name could dangle after the first wait.
engine::Routine LoadRoutine(std::string sceneName, ProgressPromise progress, engine::Promise<BaseGameLevel*> result) {
    std::shared_ptr<engine::AsyncOperation> op =
        engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    if (!op) {
        result.Resolve(nullptr);
        co_return;
    }
    op->allowSceneActivation = true;
    while (!op->isDone()) {
        Report(progress, op->progress());
        co_await engine::WaitForSecondsRealtime(LevelLoader::LOAD_POLL_SECONDS);
    }
    // The loop reports only while the operation is unfinished, so the full value is sent here, for
    // a failed load as well.
    Report(progress, 1.0f);
    engine::Scene* scene = op->failed() ? nullptr : engine::SceneManager::GetSceneByName(sceneName);
    if (!scene) {
        engine::Log::Error("[LevelLoader] the level scene '" + sceneName + "' could not be loaded");
        result.Resolve(nullptr);
        co_return;
    }
    BaseGameLevel* level = LevelLoader::GetSceneLevel(scene);
    if (!level) {
        // A scene without a level root would keep running beside the main scene.
        engine::Log::Error("[LevelLoader] the scene '" + sceneName + "' has no level root; unloading it");
        // The unload is not waited for: the empty result goes out while the scene may still be
        // closing.
        engine::SceneManager::UnloadSceneAsync(scene);
        result.Resolve(nullptr);
        co_return;
    }
    // Comes before resolving, so that whoever waits on the promise finds the level's scene already
    // active.
    engine::SceneManager::SetActiveScene(scene);
    result.Resolve(level);
}

engine::Routine UnloadRoutine(engine::Ref<BaseGameLevel> level, ProgressPromise progress, engine::Promise<void> result) {
    // The level is used only here, before the first wait. It goes away with its scene, so the loop
    // below relies on the operation alone.
    engine::Scene* scene = level ? level->gameObject()->scene() : nullptr;
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::UnloadSceneAsync(scene);
    while (!op->isDone()) {
        Report(progress, op->progress());
        co_await engine::WaitForSecondsRealtime(LevelLoader::UNLOAD_POLL_SECONDS);
    }
    // Tested before the closing report, so a failed unload, unlike a failed load, does not get the
    // final 1.
    if (op->failed()) {
        result.Reject(engine::Error(op->error()));
        co_return;
    }
    Report(progress, 1.0f);
    result.Resolve();
}

}  // namespace

engine::Promise<BaseGameLevel*> LevelLoader::LoadFromScene(const std::string& sceneName, ProgressPromise progressPromise) {
    engine::Promise<BaseGameLevel*> result;
    engine::RoutineScheduler::Main().Start(LoadRoutine(sceneName, std::move(progressPromise), result));
    return result;
}

engine::Promise<void> LevelLoader::Unload(BaseGameLevel* level, ProgressPromise progressPromise) {
    engine::Promise<void> result;
    engine::RoutineScheduler::Main().Start(UnloadRoutine(engine::Ref<BaseGameLevel>(level), std::move(progressPromise), result));
    return result;
}

BaseGameLevel* LevelLoader::GetSceneLevel(const engine::Scene* scene) {
    return Extensions::GetRootComponent<BaseGameLevel>(scene);
}
