#pragma once
// SceneManager: scenes loaded by name (from the project's scene list), single or
// additive, at once or asynchronously over a few frames with progress.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/runtime/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The loaded scene; null until done, and for unloads.
    Scene* scene() const { return scene_; }
    // While false, a load stops at 0.9 and waits before its objects wake.
    bool allowSceneActivation = true;
    Event<AsyncOperation*> completed;

private:
    friend class SceneManager;
    enum class Kind { Load, Unload } kind_ = Kind::Load;
    int stage_ = 0;
    std::string name_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    Json data_;
    Scene* scene_ = nullptr;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

class SceneManager {
public:
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    // Loaded scenes that run (the dormant data scene is not counted).
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static void MoveGameObjectToScene(GameObject* go, Scene* scene);

    static inline Event<Scene*, LoadSceneMode> sceneLoaded;
    static inline Event<Scene*> sceneUnloaded;

    // Advances pending operations; the Player calls it in its scene-loading phase.
    static void Update();
    static size_t pendingCount();

private:
    static bool Advance(AsyncOperation& op);
    static bool AdvanceLoad(AsyncOperation& op);
    static void Finish(AsyncOperation& op, std::string error = {});
    static bool ReadScene(std::string_view name, Json& data, std::string& error, std::string& file);
};

}  // namespace engine
