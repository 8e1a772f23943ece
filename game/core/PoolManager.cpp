/*
 * Keeps one stack of deactivated objects per prefab, keyed by the prefab's instance id, and hands
 * them out again instead of creating new ones. Taking pops that stack and makes a copy when it
 * yields no live object; pushing files an object under the pool id that CreateCopy stamped on it.
 * The header's templates come in through the type-erased functions, and all of them share one
 * global map, which is emptied when the world resets. Nothing here locks the map, so calls must
 * not overlap across threads.
 */
#include "game/core/PoolManager.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/World.h"
#include "game/core/DIContainer.h"
#include "game/core/PoolableBehaviour.h"

namespace {

using Stack = std::vector<engine::Ref<engine::Component>>;

// The map is built on first use and never deleted, so it stays valid for the reset hook and for
// late pushes at exit. The initialiser runs once, which also registers the hook once.
std::unordered_map<uint64_t, Stack>& globalPool() {
    static auto* pool = [] {
        auto* p = new std::unordered_map<uint64_t, Stack>();
        // Every pooled object dies with the world, so the stacks would only hold dead entries.
        engine::World::AddResetHook([p] { p->clear(); });
        return p;
    }();
    return *pool;
}

Stack* FindStack(uint64_t key) {
    auto& pool = globalPool();
    // A lookup with find, not operator[], so asking about an unknown prefab leaves no empty stack
    // behind.
    auto it = pool.find(key);
    return it == pool.end() ? nullptr : &it->second;
}

// The top entry, removed; none when the stack is missing or empty.
engine::Component* Pop(uint64_t key, bool& hadEntry) {
    Stack* stack = FindStack(key);
    hadEntry = stack && !stack->empty();
    if (!hadEntry) return nullptr;
    // Null when the object died with its scene; the entry is removed all the same. With a live A
    // below a dead entry, TakeComponent drops the dead one and makes a copy, and A waits for the
    // next request.
    engine::Component* top = stack->back().get();
    stack->pop_back();
    return top;
}

void Activate(engine::Component* c) {
    c->gameObject()->SetActive(true);
}

engine::Component* CreateCopy(const engine::Component* prefab, const PoolManager::Placement& placement) {
    engine::InstantiateOptions options;
    if (placement.place) {
        options.hasPose = true;
        options.position = placement.position;
        options.rotation = placement.rotation;
    }
    // Instantiate copies the whole game object, and the context maps originals to copies. Looking
    // up prefab in it finds the counterpart of this very component, even if the object carries
    // several of the same type.
    engine::CopyContext map;
    engine::Instantiate(prefab->gameObject(), options, &map);
    auto* copy = dynamic_cast<engine::Component*>(map.Find(prefab));
    // This id is what later leads a push back to the stack that TakeComponent pops for the same
    // prefab.
    if (auto* poolable = dynamic_cast<IPoolable*>(copy)) poolable->SetPoolId(prefab->GetInstanceID());
    return copy;
}

uint64_t PoolIdOf(const engine::Component* c) {
    auto* poolable = dynamic_cast<const IPoolable*>(c);
    // Components that are not poolable share the key 0.
    return poolable ? poolable->PoolId() : 0;
}

}  // namespace

engine::Component* PoolManager::TakeComponent(const engine::Component* prefab, const Placement& placement,
                                              bool (*isT)(const engine::Component*)) {
    if (!prefab) return nullptr;
    bool hadEntry = false;
    engine::Component* obj = Pop(prefab->GetInstanceID(), hadEntry);
    // Take relies on this check for its static_cast. A fresh copy needs none, being the
    // counterpart of prefab itself.
    if (obj && !isT(obj)) ThrowWrongType();
    if (obj) {
        // Without a placement, a reused object keeps the pose and parent it had in the pool.
        if (placement.place) obj->transform()->SetPositionAndRotation(placement.position, placement.rotation);
    } else {
        obj = CreateCopy(prefab, placement);
        if (!obj) return nullptr;
    }
    Activate(obj);
    return obj;
}

engine::Component* PoolManager::PopById(uint64_t prefabId) {
    bool hadEntry = false;
    engine::Component* obj = Pop(prefabId, hadEntry);
    if (obj) Activate(obj);
    return obj;
}

void PoolManager::PreloadComponent(const engine::Component* prefab, int count) {
    if (!prefab) return;
    // With 3 stacked and a count of 5, two copies are made; with a count of 2 the result is -1 and
    // the loop does not run. The cast to int is what allows that negative value. Dead entries
    // count as stacked.
    int missing = count - static_cast<int>(StackSize(prefab->GetInstanceID()));
    for (int i = 0; i < missing; ++i) PushComponent(CreateCopy(prefab, {}));
}

void PoolManager::PushComponent(engine::Component* obj) {
    if (!obj) return;
    obj->gameObject()->SetActive(false);
    Stack& stack = globalPool()[PoolIdOf(obj)];
    // Stops an object pushed twice from being handed to two takers. The scan makes a push slower
    // as the stack grows.
    bool held = std::any_of(stack.begin(), stack.end(), [obj](const auto& e) { return e.get() == obj; });
    if (!held) stack.emplace_back(obj);
}

void PoolManager::PushComponentToScene(engine::Component* obj, engine::Scene* scene) {
    if (!obj) return;
    obj->transform()->SetParent(nullptr, true);
    PushComponent(obj);
    if (scene) engine::World::Get().MoveGameObjectToScene(obj->gameObject(), scene);
}

void PoolManager::PushComponentToMainSceneRoot(engine::Component* obj) {
    engine::Scene* mainScene = DIContainer::MainScene();
    if (!mainScene) return;
    PushComponentToScene(obj, mainScene);
}

void PoolManager::PushAllChilds(engine::Component* component, bool ignoreSelf) {
    if (!component) return;
    // Collected before the first push, because pushing detaches objects from the hierarchy being
    // searched.
    auto found = component->gameObject()->GetComponentsInChildren<PoolableBehaviour>(true);
    for (PoolableBehaviour* poolable : found) {
        if (ignoreSelf && poolable == component) continue;
        PushComponentToMainSceneRoot(poolable);
    }
}

void PoolManager::PushAllRoots(engine::Scene* scene) {
    if (!scene) return;
    // Pushing moves roots out of the scene: walk a copy.
    std::vector<engine::GameObject*> roots = scene->GetRootGameObjects();
    for (engine::GameObject* root : roots)
        if (auto* poolable = root->GetComponent<PoolableBehaviour>()) PushComponentToMainSceneRoot(poolable);
}

size_t PoolManager::StackSize(uint64_t prefabId) {
    Stack* stack = FindStack(prefabId);
    return stack ? stack->size() : 0;
}

void PoolManager::MoveToScene(engine::Component* obj, engine::Scene* scene) {
    obj->transform()->SetParent(nullptr, true);
    if (scene) engine::World::Get().MoveGameObjectToScene(obj->gameObject(), scene);
}

engine::GameObject* PoolManager::LoadTemplate(std::string_view path) {
    return engine::Assets::LoadTemplate(path);
}

void PoolManager::ThrowWrongType() {
    throw std::logic_error("PoolManager: a pooled object is not of the type asked for");
}
