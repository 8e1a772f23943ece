#pragma once
// Loads a level scene next to the main scene and hands back its level root, and unloads the
// scene of a level root. Both report progress to an optional promise (the loading window).
#include <optional>
#include <string>

#include "engine/runtime/Promise.h"
#include "engine/runtime/Scene.h"

class BaseGameLevel;

class LevelLoader {
public:
    static constexpr float LOAD_POLL_SECONDS = 0.010f;   // real time
    static constexpr float UNLOAD_POLL_SECONDS = 0.001f; // real time

    // Never rejects: a scene that cannot be loaded, or one without a level root on its root
    // objects, gives none (the scene is then unloaded again, not left running).
    static engine::Promise<BaseGameLevel*> LoadFromScene(const std::string& sceneName,
                                                         std::optional<engine::Promise<void>> progressPromise);
    // Rejects when the scene cannot be unloaded.
    static engine::Promise<void> Unload(BaseGameLevel* level, std::optional<engine::Promise<void>> progressPromise);
    // The first level root on the scene's root objects.
    static BaseGameLevel* GetSceneLevel(const engine::Scene* scene);
};
