/*
 * Owns scenes and game objects and drives their life cycle. Unless activation is suspended, a new
 * object in a live scene is activated at once; its behaviours get Awake and OnEnable, wait in
 * startQueue_ for RunStart, and then join the ordered lists behind RunFixedUpdate, RunUpdate and
 * RunLateUpdate. Destroy queues an object until ProcessDestroyQueue, which has it deactivated,
 * calls OnDestroy down its tree and frees it. Callbacks may destroy or move objects along the way,
 * so these walks use Snapshots on the shared walkStack_ and test life->alive before going on.
 */
#include "engine/runtime/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {
World* instance = nullptr;
}

// Handles to the entries of a list as it was when the walk began, so calls that
// change the list neither skip nor repeat entries; entries that died read as null.
class World::Snapshot {
public:
    enum class Of { Components, Children };
    // Entries go on top of a stack shared by nested walks and are reached by index, because a
    // nested Snapshot can reallocate the vector. With 5 entries present and 3 children to add,
    // begin_ is 5 and end_ is 8.
    Snapshot(std::vector<Ref<Object>>& stack, const GameObject* go, Of what) : stack_(stack), begin_(stack.size()) {
        if (what == Of::Components) {
            for (const auto& c : go->components_) stack.emplace_back(c.get());
        } else {
            for (const auto* t : go->transform()->children()) stack.emplace_back(t->gameObject());
        }
        end_ = stack.size();
    }
    // Drops everything from begin_ up, so Snapshots must end in the reverse order of their
    // creation, as block scope ensures.
    ~Snapshot() { stack_.resize(begin_); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    size_t size() const { return end_ - begin_; }
    Component* component(size_t i) const { return static_cast<Component*>(stack_[begin_ + i].get()); }
    // Null once destroyed or moved out from under `parent`.
    GameObject* child(size_t i, const GameObject* parent) const {
        auto* go = static_cast<GameObject*>(stack_[begin_ + i].get());
        return go && go->transform()->parent() == parent->transform() ? go : nullptr;
    }

private:
    std::vector<Ref<Object>>& stack_;
    size_t begin_;
    size_t end_;
};

World::World() { activeScene_ = CreateScene("Untitled"); }

World::~World() {
    // Destroying the roots here lets their callbacks run while the world's members still exist.
    // DestroyGameObject takes each root out of roots_, which lets the loop end.
    for (auto& s : scenes_) {
        while (!s->roots_.empty()) DestroyImmediate(s->roots_.back());
    }
}

World& World::Get() {
    if (!instance) instance = new World();
    return *instance;
}

// A function-local static outside World: hooks survive Reset and can be added during static
// initialisation of other files.
static std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void World::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

void World::Reset() {
    // Routines stop before their world is deleted; the hooks run last, so World::Get() gives them
    // the new one.
    RoutineScheduler::Main().StopEverything();
    delete instance;
    instance = new World();
    for (auto& hook : ResetHooks()) hook();
}

// ---- scenes ----

Scene* World::CreateScene(std::string name, bool live) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = std::move(name);
    scene->handle_ = nextSceneHandle_++;
    scene->loaded_ = true;
    scene->live_ = live;
    scenes_.push_back(std::move(scene));
    return scenes_.back().get();
}

void World::DestroyScene(Scene* scene) {
    // The unloading_ flag turns away a second call made from an OnDisable or OnDestroy that this
    // one triggers.
    if (!scene || scene->unloading_) return;
    scene->unloading_ = true;
    // Roots already tearing down are freed by the destroy that began it.
    auto busy = [](const GameObject* go) { return go->tearingDown_; };
    // Searches again from the back after each destroy, since callbacks can add or remove roots. It
    // also ends when only roots already tearing down remain; their own destroy later removes them
    // from roots_ through go->scene_, another reason to keep the Scene object.
    while (!scene->roots_.empty() && !std::all_of(scene->roots_.begin(), scene->roots_.end(), busy)) {
        auto last = std::find_if_not(scene->roots_.rbegin(), scene->roots_.rend(), busy);
        DestroyImmediate(*last);
    }
    scene->loaded_ = false;
    if (scene == dormant_) dormant_ = nullptr;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    // Kept (unloaded) so handles held by listeners stay readable.
    unloadedScenes_.push_back(std::move(*it));
    scenes_.erase(it);
    if (activeScene_ == scene) {
        // The first live, loaded scene in creation order takes over; with none left, activeScene_
        // stays null.
        activeScene_ = nullptr;
        for (auto& s : scenes_)
            if (s->isLive() && s->isLoaded()) {
                activeScene_ = s.get();
                break;
            }
    }
}

// Refuses null, unloaded and dormant scenes, leaving the active scene as it was.
bool World::SetActiveScene(Scene* scene) {
    if (!scene || !scene->isLoaded() || !scene->isLive()) return false;
    activeScene_ = scene;
    return true;
}

// With equal names the oldest scene wins. The dormant scene is skipped, and unloaded ones are no
// longer in scenes_.
Scene* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name() == name && s.get() != dormant_) return s.get();
    return nullptr;
}

Scene* World::dormantScene() {
    // Created on first use, and again after DestroyScene has cleared dormant_. Being not live, it
    // keeps its objects from activating.
    if (!dormant_) dormant_ = CreateScene("[data]", false);
    return dormant_;
}

// Only roots can move, and their subtree follows them; for a child the call does nothing. The
// refresh at the end matters when a tree leaves a dormant scene for a live one, as its Awake calls
// run then.
void World::MoveGameObjectToScene(GameObject* go, Scene* scene) {
    if (!go || !scene || go->transform()->parent() || go->scene_ == scene) return;
    if (go->scene_) {
        auto& roots = go->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    go->SetSceneRecursive(scene);
    scene->roots_.push_back(go);
    RefreshActivation(go);
}

// ---- objects ----

GameObject* World::NewGameObject(std::string name, Scene* scene) {
    if (!scene) scene = activeScene_ ? activeScene_ : CreateScene("Untitled");
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->SetName(std::move(name));
    // Remembers the position in objects_ so that FreeTree can remove the object without a search.
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    go->scene_ = scene;
    scene->roots_.push_back(go);
    // The transform must come first: RefreshActivation reads it, and FreeTree pops components from
    // the back so that it is freed last.
    go->AttachComponent(std::make_unique<Transform>(), TypeOf<Transform>());
    if (!activationSuspended()) RefreshActivation(go);
    return go;
}

bool World::IsLive(const GameObject* go) const { return go->scene_ && go->scene_->isLive(); }

size_t World::behaviourCount() const {
    // Slots emptied by UnregisterBehaviour remain until compaction, so the size of the list could
    // be too high.
    return static_cast<size_t>(std::count_if(behaviours_.begin(), behaviours_.end(), [](auto* b) { return b; }));
}

// The growing order_ is the key under which the frame lists hold b. A behaviour without a type
// gets all bits set and so joins all three lists.
void World::RegisterBehaviour(Behaviour* b) {
    b->slot_ = behaviours_.size();
    b->order_ = nextBehaviourOrder_++;
    b->frameCalls_ = b->type() ? b->type()->overrides() : ~0u;
    behaviours_.push_back(b);
}

// Requires both Start and OnEnable to have been called. On the first enable it therefore does
// nothing and RunStart calls it again; on a later enable it adds b at once.
void World::StartUpdating(Behaviour* b) {
    if (b->updating_ || !b->started_ || !b->enableCalled_) return;
    b->updating_ = true;
    if (b->frameCalls_ & Behaviour::CallsFixedUpdate) fixedUpdates_.Add(b, b->order_);
    if (b->frameCalls_ & Behaviour::CallsUpdate) updates_.Add(b, b->order_);
    if (b->frameCalls_ & Behaviour::CallsLateUpdate) lateUpdates_.Add(b, b->order_);
}

void World::StopUpdating(Behaviour* b) {
    if (!b->updating_) return;
    b->updating_ = false;
    fixedUpdates_.Remove(b, b->order_);
    updates_.Remove(b, b->order_);
    lateUpdates_.Remove(b, b->order_);
}

void World::UnregisterBehaviour(Behaviour* b) {
    StopUpdating(b);
    // The slot is emptied rather than erased, so loops running over the list by index keep their
    // place. CompactBehaviours closes the gap later.
    if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) behaviours_[b->slot_] = nullptr;
    b->slot_ = static_cast<size_t>(-1);
    behavioursDirty_ = true;
    // Nulled in place as well, because RunStart counts on the length of the queue while Start
    // calls run.
    std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
}

// Shifts live entries down in order and rewrites their slot_: A, null, B becomes A, B, with B's
// slot going from 2 to 1. It must not run while a loop is walking behaviours_.
void World::CompactBehaviours() {
    fixedUpdates_.Compact();
    updates_.Compact();
    lateUpdates_.Compact();
    if (!behavioursDirty_) return;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[out] = behaviours_[i];
        behaviours_[out]->slot_ = out;
        ++out;
    }
    behaviours_.resize(out);
    behavioursDirty_ = false;
}

// ---- activation ----

void World::RefreshActivation(GameObject* go) {
    if (activationSuspended()) return;
    // A root counts as having an active parent, so only its own flag and its scene decide.
    Transform* parent = go->transform()->parent();
    bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    // Objects of dormant scenes (templates) are never active in the hierarchy.
    bool now = go->activeSelf_ && parentActive && IsLive(go);
    if (now == go->activeInHierarchy_) {
        // Marked by a pass that has not reached it, then moved out of that pass's way: run it here.
        if (go->activationPending_) {
            if (now) RunActivation(go);
            else RunDeactivation(go);
        }
        return;
    }
    if (now) Activate(go);
    else Deactivate(go);
}

// The whole subtree reads as active before any Awake/OnEnable runs, so those
// calls can look down the hierarchy; then the calls go depth first.
void World::Activate(GameObject* go) {
    MarkActivation(go, true);
    RunActivation(go);
}

// Only sets flags and runs no callbacks, so the child list can be walked directly. When
// activating, a child with activeSelf_ off is skipped with all below it; when deactivating,
// children that are already inactive are skipped.
void World::MarkActivation(GameObject* go, bool active) {
    go->activeInHierarchy_ = active;
    go->activationPending_ = true;
    const auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i]->gameObject();
        if (active ? child->activeSelf_ && !child->activeInHierarchy_ : child->activeInHierarchy_)
            MarkActivation(child, active);
    }
}

// Components and children may be added, removed or moved by the calls: walk
// snapshots. Components added meanwhile were activated as they were added.
void World::RunActivation(GameObject* go) {
    // Cleared before the calls, so a nested pass does not run this object a second time. The loops
    // below stop as soon as a callback destroys or deactivates it.
    go->activationPending_ = false;
    auto life = go->lifetime();
    {
        Snapshot components(walkStack_, go, Snapshot::Of::Components);
        for (size_t i = 0; i < components.size() && life->alive && go->activeInHierarchy_; ++i)
            if (Component* c = components.component(i)) ActivateComponent(c);
    }
    if (!life->alive || !go->activeInHierarchy_) return;
    Snapshot children(walkStack_, go, Snapshot::Of::Children);
    for (size_t i = 0; i < children.size() && life->alive && go->activeInHierarchy_; ++i) {
        GameObject* child = children.child(i, go);
        // A child without the mark was already handled by a nested pass, or was not part of this
        // activation.
        if (child && child->activationPending_) RunActivation(child);
    }
}

// awoken_ is set before Awake, which thus runs once even if Awake toggles the object. Awake may
// also destroy or disable the behaviour, so the state is tested afresh before OnEnable.
void World::ActivateComponent(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) {
        c->OnActivated();
        return;
    }
    auto life = b->lifetime();
    if (!b->awoken_) {
        b->awoken_ = true;
        if (Behaviour::AwakeHook hook = Behaviour::beforeAwake()) hook(b);
        b->Awake();
        if (!life->alive) return;
    }
    if (b->enabled_ && !b->enableCalled_ && b->gameObject()->activeInHierarchy_) CallOnEnable(b);
}

void World::CallOnEnable(Behaviour* b) {
    // Must precede StartUpdating, which tests it. Set before OnEnable, it also makes a disable
    // from inside that call reach OnDisable.
    b->enableCalled_ = true;
    QueueStart(b);
    StartUpdating(b);
    b->OnEnable();
}

void World::CallOnDisable(Behaviour* b) {
    // Pairs each OnDisable with an earlier OnEnable. Clearing the flag first makes a nested call
    // return here.
    if (!b->enableCalled_) return;
    b->enableCalled_ = false;
    StopUpdating(b);
    b->whileEnabled_.Clear();  // first, as a hand-written OnDisable would unsubscribe
    b->OnDisable();
}

void World::QueueStart(Behaviour* b) {
    // Disabling and enabling again before the first Start leaves a single entry in the queue.
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    startQueue_.push_back(b);
}

void World::Deactivate(GameObject* go) {
    MarkActivation(go, false);
    RunDeactivation(go);
}

// Mirrors RunActivation: parents before children, stopping if a callback destroys the object or
// makes it active again. Routines are stopped even on behaviours that are disabled.
void World::RunDeactivation(GameObject* go) {
    go->activationPending_ = false;
    auto life = go->lifetime();
    {
        Snapshot components(walkStack_, go, Snapshot::Of::Components);
        for (size_t i = 0; i < components.size() && life->alive && !go->activeInHierarchy_; ++i) {
            Component* c = components.component(i);
            if (!c) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                RoutineScheduler::Main().StopAll(b);
                CallOnDisable(b);
            } else {
                c->OnDeactivated();
            }
        }
    }
    if (!life->alive || go->activeInHierarchy_) return;
    Snapshot children(walkStack_, go, Snapshot::Of::Children);
    for (size_t i = 0; i < children.size() && life->alive && !go->activeInHierarchy_; ++i) {
        GameObject* child = children.child(i, go);
        if (child && child->activationPending_) RunDeactivation(child);
    }
}

// ---- destruction ----

void World::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) go->destroying_ = true;
    // The due time is in game seconds: at time 10 a delay of 2 is due at 12. A negative delay
    // counts as 0, and either way the object lives until ProcessDestroyQueue.
    destroyQueue_.push_back({Ref<Object>(object), Time::time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyGameObject(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponent(c);
    else Log::Error("DestroyImmediate: '" + object->name() + "' is not owned by the world");
}

void World::DestroyComponent(Component* c) {
    GameObject* go = c->gameObject();
    if (c == go->transform()) {
        Log::Error("Destroy: the transform of '" + go->name() + "' cannot be removed; destroy the object");
        return;
    }
    // Already on its way out: the removal or teardown under way calls it and frees it.
    if (c->removing_ || go->tearingDown_) return;
    // Set before any callback, so destroying the same component from its own OnDisable or
    // OnDestroy returns above.
    c->removing_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        RoutineScheduler::Main().StopAll(b);
        auto life = b->lifetime();
        CallOnDisable(b);
        if (life->alive && b->awoken_) b->OnDestroy();
        UnregisterBehaviour(b);
    } else {
        c->OnRemoved();
    }
    auto& list = go->components_;
    // Searched only now, because the callbacks may have changed the list. Ownership moves to a
    // local, so the destructor runs after the list and componentsVersion_ are up to date.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    ++go->componentsVersion_;
}

// Order matters: OnDisable over the tree, then OnDestroy while the hierarchy is still linked, then
// unlinking, then freeing. A callback can destroy go in full before tearingDown_ is set, so life
// is checked after each stage.
void World::DestroyGameObject(GameObject* go) {
    if (!go->IsAlive() || go->tearingDown_) return;
    go->destroying_ = true;
    auto life = go->lifetime();
    if (go->activeInHierarchy_) Deactivate(go);
    if (!life->alive) return;
    CallOnDestroyTree(go);
    if (!life->alive) return;
    // Detach from the parent or the scene's roots.
    if (Transform* parent = go->transform()->parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform()), siblings.end());
        go->transform()->parent_ = nullptr;
    } else if (go->scene_) {
        auto& roots = go->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    FreeTree(go);
}

void World::CallOnDestroyTree(GameObject* go) {
    go->destroying_ = true;
    // From here on SetParent and DestroyComponent refuse this object, which keeps the tree whole
    // until FreeTree.
    go->tearingDown_ = true;
    bool live = IsLive(go);
    auto life = go->lifetime();
    {
        Snapshot components(walkStack_, go, Snapshot::Of::Components);
        for (size_t i = 0; i < components.size() && life->alive; ++i) {
            Component* c = components.component(i);
            if (!c) continue;
            c->removing_ = true;
            if (auto* b = dynamic_cast<Behaviour*>(c)) {
                RoutineScheduler::Main().StopAll(b);
                // Still enabled when destroyed from inside its own deactivation.
                CallOnDisable(b);
                // OnDestroy is only for behaviours that had Awake, and only in live scenes.
                if (live && b->awoken_ && b->IsAlive()) b->OnDestroy();
            } else {
                c->OnRemoved();
            }
        }
    }
    if (!life->alive) return;
    Snapshot children(walkStack_, go, Snapshot::Of::Children);
    for (size_t i = 0; i < children.size() && life->alive; ++i)
        if (GameObject* child = children.child(i, go); child && !child->tearingDown_) CallOnDestroyTree(child);
}

// Frees children before their parent. The object and all its components are marked destroyed
// before the first component is freed.
void World::FreeTree(GameObject* go) {
    auto& children = go->transform()->children_;
    while (!children.empty()) {
        Transform* child = children.back();
        children.pop_back();
        child->parent_ = nullptr;
        FreeTree(child->gameObject());
    }
    for (auto& c : go->components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) UnregisterBehaviour(b);
        c->MarkDestroyed();
    }
    go->MarkDestroyed();
    // Components go last-added first, the transform last of all.
    while (!go->components_.empty()) go->components_.pop_back();
    // Fills the gap with the last object instead of shifting the rest: removing index 1 of 5 moves
    // the object at 4 to 1 and updates its worldIndex_. The check avoids moving the last entry
    // onto itself.
    size_t index = go->worldIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
}

void World::ProcessDestroyQueue() {
    if (!destroyQueue_.empty()) {
        // Swapping the queue out lets callbacks call Destroy without disturbing this loop; their
        // requests wait for the next pass. Entries not yet due are put back, and an object queued
        // twice reads as null the second time.
        destroyScratch_.clear();
        std::swap(destroyScratch_, destroyQueue_);
        for (auto& pending : destroyScratch_) {
            if (pending.time > Time::time) destroyQueue_.push_back(std::move(pending));
            else if (Object* o = pending.object.get()) DestroyImmediate(o);
        }
        destroyScratch_.clear();
    }
    CompactBehaviours();
}

// ---- frame ----

void World::RunFixedUpdate() {
    fixedUpdates_.ForEach([](Behaviour* b) { b->FixedUpdate(); });
}

void World::RunStart() {
    // Behaviours enabled during these Start calls wait for the next frame.
    const size_t n = startQueue_.size();
    // Uses indexes because Start can enable other behaviours and make the queue grow.
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = startQueue_[i];
        if (!b) continue;
        startQueue_[i] = nullptr;
        b->startQueued_ = false;
        // Disabled before its Start came up: it leaves the queue, and the next CallOnEnable queues
        // it again.
        if (b->started_ || !b->enableCalled_) continue;
        b->started_ = true;
        auto life = b->lifetime();
        b->Start();
        if (life->alive) StartUpdating(b);
    }
    // Removes just the n entries handled, keeping those added meanwhile for the next call.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n));
}

void World::RunUpdate() {
    updates_.ForEach([](Behaviour* b) { b->Update(); });
}

void World::RunLateUpdate() {
    lateUpdates_.ForEach([](Behaviour* b) { b->LateUpdate(); });
}

// The length is taken once, so behaviours registered by f are left out, and indexes stay valid if
// the vector grows. Emptied slots are skipped.
template <class F>
static void ForEachLiveBehaviour(std::vector<Behaviour*>& list, F f) {
    for (size_t i = 0, n = list.size(); i < n; ++i)
        if (Behaviour* b = list[i]; b && b->isActiveAndEnabled() && b->gameObject()->scene()->isLive()) f(b);
}

void World::BroadcastApplicationFocus(bool hasFocus) {
    ForEachLiveBehaviour(behaviours_, [&](Behaviour* b) { b->OnApplicationFocus(hasFocus); });
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachLiveBehaviour(behaviours_, [&](Behaviour* b) { b->OnApplicationPause(paused); });
}

void World::BroadcastApplicationQuit() {
    ForEachLiveBehaviour(behaviours_, [](Behaviour* b) { b->OnApplicationQuit(); });
}

void Destroy(Object* object, float delay) { World::Get().Destroy(object, delay); }
void DestroyImmediate(Object* object) { World::Get().DestroyImmediate(object); }

}  // namespace engine
