/*
 * Copies an object tree in two passes. CloneTree first creates the objects and components and
 * records each original with its copy; Instantiate then copies the fields, when references to any
 * copied part of the tree can be resolved through the map. The copy is built in World's dormant
 * scene with activation suspended, and is refreshed only once its fields, scene, parent and pose
 * are set.
 */
#include "engine/runtime/Instantiate.h"

#include "engine/core/Log.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

// One field copy left for the second pass.
struct Pair {
    const Component* original;
    Component* copy;
};

GameObject* CloneTree(const GameObject* src, Scene* scene, Transform* parent, CopyContext& map,
                      std::vector<Pair>& pairs) {
    GameObject* dst = World::Get().NewGameObject(src->name(), scene);
    dst->SetActive(src->activeSelf());
    dst->SetLayer(src->layer());
    dst->SetTag(src->tag());
    if (parent) dst->transform()->SetParent(parent, false);
    map.Map(src, dst);
    for (const auto& c : src->components()) {
        if (c.get() == src->transform()) {
            // A specialised transform (a rect transform) replaces the plain one.
            if (typeid(*c) != typeid(Transform)) dst->AddComponent(*c->type());
            continue;
        }
        if (!c->type() || !c->type()->CanCreate()) {
            Log::Error("Instantiate: component of '" + src->name() + "' cannot be copied: " +
                       (c->type() ? c->type()->name() : std::string("unknown type")));
            // A component that cannot be created is logged and left out; the rest of the tree is
            // still copied.
            continue;
        }
        Component* copy = dst->AddComponent(*c->type());
        if (!copy) continue;
        pairs.push_back({c.get(), copy});
        map.Map(c.get(), copy);
    }
    // Mapped after the loop because AddComponent may have replaced the transform the object was
    // created with.
    map.Map(src->transform(), dst->transform());
    pairs.push_back({src->transform(), dst->transform()});
    for (auto* child : src->transform()->children())
        CloneTree(child->gameObject(), scene, dst->transform(), map, pairs);
    return dst;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, const InstantiateOptions& options, CopyContext* mapOut) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null");
        return nullptr;
    }
    auto& world = World::Get();
    // A parent's scene takes precedence over options.scene; the active scene is the last resort.
    Scene* scene = options.parent ? options.parent->gameObject()->scene() : options.scene;
    if (!scene) scene = world.activeScene();

    CopyContext localMap;
    CopyContext& map = mapOut ? *mapOut : localMap;
    std::vector<Pair> pairs;

    world.SuspendActivation();
    GameObject* root = CloneTree(original, world.dormantScene(), nullptr, map, pairs);
    for (const auto& p : pairs) {
        const TypeInfo* type = p.original->type();
        if (!type) continue;
        type->CopyFields(type->FromObject(p.copy), type->FromObject(p.original), map);
    }
    root->SetName(original->name() + "(Clone)");
    world.MoveGameObjectToScene(root, scene);
    if (options.parent) root->transform()->SetParent(options.parent, false);
    // Comes after the parenting because the pose is in world space and must hold under the final
    // parent.
    if (options.hasPose) root->transform()->SetPositionAndRotation(options.position, options.rotation);
    world.ResumeActivation();
    world.RefreshActivation(root);
    return root;
}

}  // namespace engine
