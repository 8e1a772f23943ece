#pragma once
// World: owns every GameObject and scene, runs the lifecycle calls and keeps
// the per-frame lists of behaviours. One world per process; tests reset it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/BehaviourList.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace engine {

class World {
public:
    static World& Get();
    // Destroys every object and scene and starts from an empty active scene.
    static void Reset();
    // Engine layers with state of their own (physics, rendering) drop it here.
    static void AddResetHook(std::function<void()> hook);

    // Scenes.
    Scene* CreateScene(std::string name, bool live = true);
    void DestroyScene(Scene* scene);
    Scene* activeScene() const { return activeScene_; }
    bool SetActiveScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* FindScene(std::string_view name) const;
    // Holds templates and other data objects that never run.
    Scene* dormantScene();
    void MoveGameObjectToScene(GameObject* go, Scene* scene);

    // Objects.
    GameObject* NewGameObject(std::string name, Scene* scene);
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);
    size_t objectCount() const { return objects_.size(); }
    size_t behaviourCount() const;

    // While suspended, new objects and components wait for Activate to run their lifecycle.
    void SuspendActivation() { ++suspended_; }
    void ResumeActivation() { --suspended_; }
    bool activationSuspended() const { return suspended_ > 0; }
    // Runs Awake/OnEnable (or OnDisable) over the subtree whose activeInHierarchy changes.
    void RefreshActivation(GameObject* go);

    // Frame steps, in the order the Player calls them.
    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyQueue();
    void BroadcastApplicationFocus(bool hasFocus);
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Walks live, loaded scenes in order, roots in order, depth first.
    template <class F>
    void ForEachObject(F&& f, bool includeInactive) const {
        for (const auto& s : scenes_) {
            if (!s->isLive() || !s->isLoaded()) continue;
            for (size_t i = 0; i < s->roots_.size(); ++i) Walk(s->roots_[i], f, includeInactive);
        }
    }

private:
    friend class GameObject;
    friend class Behaviour;
    World();
    ~World();

    template <class F>
    static void Walk(GameObject* go, F& f, bool includeInactive) {
        if (!includeInactive && !go->activeInHierarchy()) return;
        f(go);
        const auto& children = go->transform()->children();
        for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), f, includeInactive);
    }

    void Activate(GameObject* go);
    void Deactivate(GameObject* go);
    void MarkActivation(GameObject* go, bool active);
    void RunActivation(GameObject* go);
    void RunDeactivation(GameObject* go);
    void ActivateComponent(Component* c);
    void QueueStart(Behaviour* b);
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void CallOnEnable(Behaviour* b);
    void CallOnDisable(Behaviour* b);
    // Started and enabled behaviours get their frame calls; the rest leave the lists.
    void StartUpdating(Behaviour* b);
    void StopUpdating(Behaviour* b);
    void DestroyGameObject(GameObject* go);
    void DestroyComponent(Component* c);
    void DisableTree(GameObject* go);
    void CallOnDestroyTree(GameObject* go);
    void FreeTree(GameObject* go);
    void CompactBehaviours();
    bool IsLive(const GameObject* go) const;
    class Snapshot;

    // Handles of the lists being walked; walks nested in calls stack above each other,
    // and the capacity stays, so steady activation allocates nothing.
    std::vector<Ref<Object>> walkStack_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> unloadedScenes_;
    Scene* activeScene_ = nullptr;
    Scene* dormant_ = nullptr;
    int nextSceneHandle_ = 1;
    int suspended_ = 0;

    std::vector<Behaviour*> behaviours_;  // creation order; holes until compaction
    bool behavioursDirty_ = false;
    uint64_t nextBehaviourOrder_ = 1;
    BehaviourList fixedUpdates_;
    BehaviourList updates_;
    BehaviourList lateUpdates_;
    std::vector<Behaviour*> startQueue_;
    struct PendingDestroy {
        Ref<Object> object;
        double time;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroyScratch_;
};

// Ends an object (or component) at the end of the frame, or `delay` game seconds later.
void Destroy(Object* object, float delay = 0.0f);
template <class T>
void Destroy(const Ref<T>& object, float delay = 0.0f) {
    if (auto* p = object.get()) Destroy(static_cast<Object*>(p), delay);
}
void DestroyImmediate(Object* object);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    World::Get().ForEachObject(
        [&](GameObject* go) {
            if (!found) found = go->GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    World::Get().ForEachObject([&](GameObject* go) { go->GetComponents(found); }, includeInactive);
    return found;
}

}  // namespace engine
