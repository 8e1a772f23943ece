/*
 * Keeps an object's component list, transform, scene and root position consistent while they
 * change. AddComponent creates a component from its type, then either appends it through
 * AttachComponent or, when a transform already exists, swaps it in through ReplaceTransform. Both
 * set the component's owner and type before World may activate it, and both leave activation out
 * while World has it suspended. Changes to the active flag or the hierarchy are handed to World's
 * RefreshActivation.
 */
#include "engine/runtime/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

// A reference to a game object may fill a component field, and a reference to
// a component a game-object field.
Object* AdaptReference(Object* target, bool (*accepts)(const Object*)) {
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        // List order decides: the first accepted component wins.
        for (const auto& c : go->components())
            if (accepts(c.get())) return c.get();
        return nullptr;
    }
    if (auto* c = dynamic_cast<Component*>(target)) {
        // The owner is tried before the sibling components.
        if (accepts(c->gameObject())) return c->gameObject();
        for (const auto& other : c->gameObject()->components())
            if (accepts(other.get())) return other.get();
    }
    return nullptr;
}

// Initialising this constant is what installs the adapter, during static initialisation.
const bool adapterInstalled = [] {
    SetObjectAdapter(&AdaptReference);
    return true;
}();

}  // namespace

GameObject::GameObject() { (void)adapterInstalled; }
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Scene* scene) { return World::Get().NewGameObject(std::move(name), scene); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World::Get().RefreshActivation(this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    auto created = type.Create();
    auto* component = dynamic_cast<Component*>(created.get());
    if (!component) {
        Log::Error("AddComponent: '" + type.name() + "' is not a component type");
        return nullptr;
    }
    if (auto* t = dynamic_cast<Transform*>(component); t && transform_) {
        // A specialised transform (a rect transform) takes the plain one's place.
        if (typeid(*transform_) != typeid(Transform)) {
            // Only an exact Transform gives way, so a second specialised transform is refused and
            // the new one is freed by `created`.
            Log::Error("AddComponent: '" + name() + "' already has a transform");
            return nullptr;
        }
        // `created` and `t` point to the same object; releasing here leaves the new unique_ptr as
        // its single owner.
        created.release();
        ReplaceTransform(std::unique_ptr<Transform>(t), type);
        return t;
    }
    created.release();
    AttachComponent(std::unique_ptr<Component>(component), type);
    return component;
}

// Owner, type, transform_ and list entry are set before World hears of the component, so it can
// already be found through GetComponent when it is registered or activated.
void GameObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type) {
    Component* component = c.get();
    component->gameObject_ = this;
    component->type_ = &type;
    if (auto* t = dynamic_cast<Transform*>(component)) transform_ = t;
    components_.push_back(std::move(c));
    ++componentsVersion_;
    if (auto* b = dynamic_cast<Behaviour*>(component)) World::Get().RegisterBehaviour(b);
    auto& world = World::Get();
    if (activeInHierarchy_ && !world.activationSuspended()) world.ActivateComponent(component);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t, const TypeInfo& type) {
    Transform* old = transform_;
    t->gameObject_ = this;
    t->type_ = &type;
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = std::move(old->children_);
    // Children and parent hold raw pointers to the old transform, so both sides are redirected
    // before it is freed. Replacing the entry within the parent's list keeps the sibling order.
    for (auto* child : t->children_) child->parent_ = t.get();
    if (auto* p = old->parent_) std::replace(p->children_.begin(), p->children_.end(), old, t.get());
    transform_ = t.get();
    t->MarkDirty();
    Transform* added = t.get();
    for (auto& c : components_) {
        if (c.get() == old) {
            // This assignment deletes the old transform, so everything needed from it has been
            // taken over above. The new one keeps its slot in the list.
            c = std::move(t);
            break;
        }
    }
    ++componentsVersion_;
    if (activeInHierarchy_ && !World::Get().activationSuspended()) World::Get().ActivateComponent(added);
}

// A scene's roots_ lists objects without a parent: the object leaves it when it had none and is
// appended when it gets none. Under a parent from another scene, the whole subtree changes scene.
void GameObject::ReparentFrom(Transform* oldParent, Transform* newParent) {
    if (!oldParent && scene_) {
        auto& roots = scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
    if (newParent) {
        Scene* target = newParent->gameObject()->scene_;
        if (target != scene_) SetSceneRecursive(target);
    } else if (scene_) {
        scene_->roots_.push_back(this);
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto* child : transform_->children()) child->gameObject()->SetSceneRecursive(scene);
}

void GameObject::HierarchyChanged() { World::Get().RefreshActivation(this); }

// Gives 0 without a scene, and the number of roots when the object is not among them.
int GameObject::RootIndex() const {
    if (!scene_) return 0;
    auto& roots = scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootIndex(int index) {
    if (!scene_) return;
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    // Checked after the removal, so the size is the last valid position. With roots A, B, C,
    // moving A to 2 gives B, C, A; -1 or 3 gives the same.
    if (index < 0 || index > static_cast<int>(roots.size())) index = static_cast<int>(roots.size());
    roots.insert(roots.begin() + index, this);
}

}  // namespace engine
