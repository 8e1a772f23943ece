/*
 * Loads and unloads scenes, either within one call or in steps spread over frames. Asynchronous
 * requests go into one shared queue, and Update() moves only the front operation by one step, so a
 * later request waits for the earlier ones. A load goes through reading, building while dormant,
 * and waking; an unload takes a single step. Both kinds of load read through ReadScene(), build
 * with SceneLoader and raise sceneLoaded at the end.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

struct Pending {
    std::vector<std::shared_ptr<AsyncOperation>> operations;
    bool registered = false;
};

// The first use also hooks the queue into the frame loop and into the world's reset, which drops
// what is queued. `registered` is set before those calls so that a nested use cannot register
// twice.
Pending& GetPending() {
    static Pending p;
    if (!p.registered) {
        p.registered = true;
        Player::Get().AddSystem(FrameOrder::SceneOperations, [] { SceneManager::Update(); });
        World::AddResetHook([] { GetPending().operations.clear(); });
    }
    return p;
}

// Destroys the live scenes except `keep`. Dormant ones stay, which covers template holders as well
// as a scene that an asynchronous load has built but not yet woken. The list is collected first so
// that no scene is destroyed while world.scenes() is being walked.
void UnloadOthers(Scene* keep) {
    auto& world = World::Get();
    std::vector<Scene*> others;
    for (const auto& s : world.scenes())
        if (s.get() != keep && s->isLive()) others.push_back(s.get());
    for (Scene* s : others) {
        world.DestroyScene(s);
        SceneManager::sceneUnloaded.Raise(s);
    }
}

}  // namespace

bool SceneManager::ReadScene(std::string_view name, Json& data, std::string& error, std::string& file) {
    std::string path = Project::Get().ScenePath(name);
    if (path.empty()) {
        error = "Scene '" + std::string(name) + "' is not in the project's scene list";
        return false;
    }
    file = Assets::FileOf(path).string();
    auto json = Assets::ReadJson(path, &error);
    if (!json) return false;
    data = std::move(*json);
    return true;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Json data;
    std::string error, file;
    // Reading comes first: on failure the scenes already running are left as they are.
    if (!ReadScene(name, data, error, file)) {
        Log::Error(error);
        return nullptr;
    }
    auto& world = World::Get();
    Scene* scene = world.CreateScene(std::string(name));
    // The new scene is made active before its objects are built, so code that runs when they wake
    // already finds it active.
    if (mode == LoadSceneMode::Single) {
        UnloadOthers(scene);
        world.SetActiveScene(scene);
    }
    std::vector<std::string> errors;
    SceneLoader::BuildScene(data, scene, file, &errors);
    for (const auto& e : errors) Log::Error(e);
    sceneLoaded.Raise(scene, mode);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Load;
    op->name_ = std::string(name);
    op->mode_ = mode;
    GetPending().operations.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Unload;
    op->scene_ = scene;
    // A refused request comes back already done and is never queued.
    if (!scene || !scene->isLoaded() || scene->unloading_) {
        op->done_ = true;
        op->error_ = "Scene to unload is not loaded";
        Log::Error(op->error_);
        return op;
    }
    // Set at once, although the scene lives on until Update() reaches the operation, so that a
    // second request for it is refused.
    scene->unloading_ = true;
    GetPending().operations.push_back(op);
    return op;
}

void SceneManager::Update() {
    auto& ops = GetPending().operations;
    // One operation advances at a time, in order, so loads and unloads keep their sequence.
    if (ops.empty()) return;
    // Copies the pointer to keep the operation alive, because handlers run inside Advance() may
    // queue more operations and make the vector move its elements.
    std::shared_ptr<AsyncOperation> op = ops.front();
    if (Advance(*op)) ops.erase(ops.begin());
}

size_t SceneManager::pendingCount() { return GetPending().operations.size(); }

bool SceneManager::Advance(AsyncOperation& op) {
    if (op.kind_ == AsyncOperation::Kind::Load) return AdvanceLoad(op);
    Scene* scene = op.scene_;
    // Cleared so that scene() does not hand out the destroyed scene.
    op.scene_ = nullptr;
    scene->unloading_ = false;
    World::Get().DestroyScene(scene);
    sceneUnloaded.Raise(scene);
    Finish(op);
    return true;
}

// stage_ goes up on entry, so each call runs the next step: 0 sets progress to 0.3, 1 sets it to
// 0.9, and 2 wakes the scene and finishes. True tells Update() to remove the operation.
bool SceneManager::AdvanceLoad(AsyncOperation& op) {
    switch (op.stage_++) {
        case 0: {  // read and parse
            std::string error, file;
            if (!ReadScene(op.name_, op.data_, error, file)) {
                Finish(op, error);
                return true;
            }
            op.progress_ = 0.3f;
            return false;
        }
        case 1: {  // build the objects; they wake when activation is allowed
            auto& world = World::Get();
            op.scene_ = world.CreateScene(op.name_);
            // Must precede BuildScene(), which refreshes activation at its end; in a live scene
            // the objects would wake here.
            op.scene_->live_ = false;
            std::vector<std::string> errors;
            SceneLoader::BuildScene(op.data_, op.scene_, Assets::FileOf(Project::Get().ScenePath(op.name_)).string(),
                                    &errors);
            for (const auto& e : errors) Log::Error(e);
            op.data_ = Json();
            op.progress_ = 0.9f;
            return false;
        }
        default: {
            if (!op.allowSceneActivation) {
                // Undoes the increment (3 back to 2), so the next frame comes here again.
                // Operations queued behind this one wait as well.
                --op.stage_;
                return false;
            }
            auto& world = World::Get();
            Scene* scene = op.scene_;
            if (op.mode_ == LoadSceneMode::Single) UnloadOthers(scene);
            scene->live_ = true;
            // Goes by index and reads the size each time, since a waking object may add roots and
            // invalidate iterators.
            for (size_t i = 0; i < scene->roots_.size(); ++i) world.RefreshActivation(scene->roots_[i]);
            if (op.mode_ == LoadSceneMode::Single || !world.activeScene()) world.SetActiveScene(scene);
            sceneLoaded.Raise(scene, op.mode_);
            Finish(op);
            return true;
        }
    }
}

// An empty `error` means success. The state is complete before `completed` is raised, so handlers
// see isDone() and the final progress, which is 1 for a failed load too.
void SceneManager::Finish(AsyncOperation& op, std::string error) {
    op.error_ = std::move(error);
    if (!op.error_.empty()) Log::Error(op.error_);
    op.progress_ = 1.0f;
    op.done_ = true;
    op.completed.Raise(&op);
}

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return World::Get().SetActiveScene(scene); }

int SceneManager::sceneCount() {
    int n = 0;
    for (const auto& s : World::Get().scenes())
        if (s->isLive() && s->isLoaded()) ++n;
    return n;
}

// Counts down only on scenes that pass the filter: with a live, a dormant and another live scene,
// all loaded, index 1 drops to 0 on the first, skips the second and returns the third. A negative
// or too large index gives null.
Scene* SceneManager::GetSceneAt(int index) {
    for (const auto& s : World::Get().scenes())
        if (s->isLive() && s->isLoaded() && index-- == 0) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) { return World::Get().FindScene(name); }

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) { World::Get().MoveGameObjectToScene(go, scene); }

}  // namespace engine
