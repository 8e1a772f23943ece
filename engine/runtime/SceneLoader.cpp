/*
 * Turns scene and template JSON into GameObject trees, collecting problems in a DataReadContext
 * instead of stopping at the first one. Both entry points suspend activation, let a Builder walk
 * the JSON recursively, resolve references, and only then resume and refresh activation, so that
 * objects do not wake half built. The Builder writes ids and errors into the context it shares
 * with its caller, and the ids registered during the walk are what reference resolution works
 * from. The errors are appended to the caller's list at the end.
 */
#include "engine/runtime/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/DataReadContext.h"
#include "engine/runtime/Instantiate.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

// Lives for one build. It only borrows the scene and the context, so both must outlive it.
class Builder {
public:
    Builder(Scene* scene, DataReadContext& ctx) : scene_(scene), ctx_(ctx) {}

    // Makes the object first, then applies its common settings, components and children, in that
    // order. Template instances go through the same steps, which is how their overrides work. A
    // null result means that the node and everything below it were skipped; the loops over roots
    // and children carry on with the next one.
    GameObject* Node(const Json& data, Transform* parent) {
        if (!data.is_object()) {
            ctx_.Fail("expected an object, got " + data.dump());
            return nullptr;
        }
        GameObject* go = data.contains("template") ? FromTemplate(data, parent) : Plain(data, parent);
        if (!go) return nullptr;
        Common(data, go);
        Components(data, go);
        Children(data, go);
        return go;
    }

private:
    GameObject* Plain(const Json&, Transform* parent) {
        // Common() names it and reports a name that is not a string.
        GameObject* go = World::Get().NewGameObject("GameObject", scene_);
        if (parent) go->transform()->SetParent(parent, false);
        return go;
    }

    GameObject* FromTemplate(const Json& data, Transform* parent) {
        ScopedPath p(ctx_, "template");
        if (!data["template"].is_string()) {
            ctx_.Fail("expected a template path, got " + data["template"].dump());
            return nullptr;
        }
        std::string path = data["template"].get<std::string>();
        std::string error;
        GameObject* original = Assets::LoadTemplate(path, &error);
        if (!original) {
            ctx_.Fail("template '" + path + "' could not be loaded: " + error);
            return nullptr;
        }
        InstantiateOptions options;
        options.parent = parent;
        options.scene = scene_;
        GameObject* go = Instantiate(original, options);
        // The instance takes the template's own name here; a "name" in the data replaces it later,
        // in Common().
        go->SetName(original->name());
        return go;
    }

    // Each key is optional, and an absent one leaves the object as Plain() or FromTemplate() made
    // it.
    void Common(const Json& data, GameObject* go) {
        if (const std::string* name = Text(data, "name")) go->SetName(*name);
        if (auto it = data.find("active"); it != data.end()) {
            bool active = true;
            ScopedPath p(ctx_, "active");
            FieldCodec<bool>::Read(*it, active, ctx_);
            go->SetActive(active);
        }
        if (auto it = data.find("layer"); it != data.end()) Layer(*it, go);
        if (const std::string* tag = Text(data, "tag")) go->SetTag(*tag);
        if (const std::string* id = Text(data, "id")) ctx_.Register(*id, go);
        if (auto it = data.find("transform"); it != data.end()) Pose(*it, go->transform());
    }

    // The string under `key`, or null when it is absent or (reported) not a string.
    const std::string* Text(const Json& data, const char* key) {
        auto it = data.find(key);
        if (it == data.end()) return nullptr;
        if (!it->is_string()) {
            ScopedPath p(ctx_, key);
            ctx_.Fail("expected a string, got " + it->dump());
            return nullptr;
        }
        // Points into the JSON itself, so it is valid only while `data` is alive and unchanged.
        return it->get_ptr<const std::string*>();
    }

    void Layer(const Json& value, GameObject* go) {
        ScopedPath p(ctx_, "layer");
        // -1 stands for no layer: a value such as 3.5 or true is neither an integer nor a string,
        // stays at -1 and is reported, and so is 40, being above 31. The object then keeps the
        // layer it had.
        int layer = -1;
        if (value.is_number_integer()) layer = value.get<int>();
        else if (value.is_string()) layer = Project::Get().LayerIndex(value.get<std::string>());
        if (layer < 0 || layer > 31) ctx_.Fail("unknown layer " + value.dump());
        else go->SetLayer(layer);
    }

    void Pose(const Json& data, Transform* t) {
        ScopedPath p(ctx_, "transform");
        if (!data.is_object()) {
            ctx_.Fail("expected an object, got " + data.dump());
            return;
        }
        // Starts from the current pose so that missing fields keep their values: an override with
        // only "position" leaves the template's rotation and scale alone.
        Vector3 position = t->localPosition();
        Quaternion rotation = t->localRotation();
        Vector3 scale = t->localScale();
        for (auto it = data.begin(); it != data.end(); ++it) {
            ScopedPath field(ctx_, it.key());
            if (it.key() == "position") FieldCodec<Vector3>::Read(*it, position, ctx_);
            else if (it.key() == "rotation") FieldCodec<Quaternion>::Read(*it, rotation, ctx_);
            else if (it.key() == "scale") FieldCodec<Vector3>::Read(*it, scale, ctx_);
            else ctx_.Fail("unknown transform field");
        }
        t->SetLocalPositionAndRotation(position, rotation);
        t->SetLocalScale(scale);
    }

    void Components(const Json& data, GameObject* go) {
        auto it = data.find("components");
        if (it == data.end()) return;
        ScopedPath p(ctx_, "components");
        if (!it->is_array()) {
            ctx_.Fail("expected an array, got " + it->dump());
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            ScopedPath item(ctx_, "[" + std::to_string(i) + "]");
            Component((*it)[i], go, data.contains("template"));
        }
    }

    void Component(const Json& data, GameObject* go, bool overrideExisting) {
        if (!data.is_object() || !data.contains("type") || !data["type"].is_string()) {
            ctx_.Fail("a component needs a \"type\"");
            return;
        }
        std::string typeName = data["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->CanCreate()) {
            ctx_.Fail("unknown component type '" + typeName + "'");
            return;
        }
        // A template instance may already have the component, so an entry changes the first one of
        // its type; two entries of one type both write to that same component. A plain object gets
        // a new component per entry, except for a Transform, where the one it already has is used.
        engine::Component* c = overrideExisting || type->IsA(typeid(Transform)) ? Existing(go, *type) : nullptr;
        if (!c) c = go->AddComponent(*type);
        if (!c) {
            ctx_.Fail("'" + typeName + "' is not a component type");
            return;
        }
        if (const std::string* id = Text(data, "id")) ctx_.Register(*id, c);
        // "type" and "id" were used above and are not fields of the component.
        ctx_.ReadFields(*type, type->FromObject(c), data, {"type", "id"});
    }

    // Needs an exact type match: a component of a derived type is not taken. The return type is
    // written engine::Component because the method Component() hides the class name inside
    // Builder.
    static engine::Component* Existing(GameObject* go, const TypeInfo& type) {
        for (const auto& c : go->components())
            if (c->type() == &type) return c.get();
        return nullptr;
    }

    void Children(const Json& data, GameObject* go) {
        auto it = data.find("children");
        if (it == data.end()) return;
        ScopedPath p(ctx_, "children");
        if (!it->is_array()) {
            ctx_.Fail("expected an array, got " + it->dump());
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            ScopedPath item(ctx_, "[" + std::to_string(i) + "]");
            // The result is not needed: the child gets its parent through the argument, and a
            // failed child has been reported by then.
            Node((*it)[i], go->transform());
        }
    }

    Scene* scene_;
    DataReadContext& ctx_;
};

// Appends, so the list may already hold other errors; with a null list the errors are dropped.
void Report(const DataReadContext& ctx, std::vector<std::string>* errors) {
    if (errors) errors->insert(errors->end(), ctx.errors().begin(), ctx.errors().end());
}

}  // namespace

bool SceneLoader::BuildScene(const Json& data, Scene* scene, const std::string& file, std::vector<std::string>* errors) {
    DataReadContext ctx(file);
    // An object must carry its array under "roots"; a bare array is used as it is. Both shape
    // checks come before activation is suspended, so the early returns leave the world untouched.
    const Json* roots = &data;
    if (data.is_object()) {
        auto it = data.find("roots");
        if (it == data.end()) {
            ctx.Fail("a scene needs \"roots\"");
            Report(ctx, errors);
            return false;
        }
        roots = &*it;
    }
    if (!roots->is_array()) {
        ctx.Fail("roots: expected an array");
        Report(ctx, errors);
        return false;
    }
    auto& world = World::Get();
    std::vector<GameObject*> built;
    world.SuspendActivation();
    {
        ScopedPath p(ctx, "roots");
        Builder builder(scene, ctx);
        for (size_t i = 0; i < roots->size(); ++i) {
            ScopedPath item(ctx, "[" + std::to_string(i) + "]");
            if (GameObject* go = builder.Node((*roots)[i], nullptr)) built.push_back(go);
        }
    }
    // Runs after the last root so that a reference may name an id that appears later in the file,
    // and before activation so that objects wake with their references set.
    ctx.ResolveReferences();
    world.ResumeActivation();
    // Waking one root can run code that destroys another one in the list, hence the IsAlive()
    // check before each.
    for (GameObject* go : built)
        if (go->IsAlive()) world.RefreshActivation(go);
    Report(ctx, errors);
    // False means at least one error, not an empty scene: the parts that could be built stay in
    // it.
    return ctx.ok();
}

// Follows the same order of steps as BuildScene, for a single root. The object is returned even
// when some of its parts failed, so a caller that needs to know must pass `errors`; null means
// that the root itself could not be made.
GameObject* SceneLoader::BuildObject(const Json& data, Scene* scene, const std::string& file,
                                     std::vector<std::string>* errors) {
    DataReadContext ctx(file);
    auto& world = World::Get();
    world.SuspendActivation();
    GameObject* go = Builder(scene, ctx).Node(data, nullptr);
    ctx.ResolveReferences();
    world.ResumeActivation();
    if (go) world.RefreshActivation(go);
    Report(ctx, errors);
    return go;
}

}  // namespace engine
