/*
 * Holds the mesh of an object and converts it to and from data. A SharedMesh pairs an owning
 * pointer, set only for meshes made for the object, with the reference that get() reads, so assets
 * are referred to without being kept alive here. Write and Read mirror each other over null,
 * recipe, asset path and inline arrays.
 */
#include "engine/render/MeshFilter.h"

#include "engine/runtime/Assets.h"

namespace engine {

REFLECT_TYPE(MeshFilter);

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.Base<Component>().Field("mesh", &MeshFilter::mesh_); }

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    // Taken before the move, which leaves the parameter null.
    mesh_.mesh = Ref<Mesh>(mesh.get());
    mesh_.owned = std::move(mesh);
}

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    mesh_.owned.reset();
    mesh_.mesh = Ref<Mesh>(mesh);
}

void FieldCodec<SharedMesh>::Write(const SharedMesh& v, Json& out) {
    const Mesh* mesh = v.get();
    if (!mesh) {
        out = nullptr;
    } else if (!mesh->recipe().is_null()) {
        // A recipe wins even over an asset path. It carries the "primitive" key by which Read
        // recognises it.
        out = mesh->recipe();
    } else if (std::string path = Assets::PathOf(mesh); !path.empty()) {
        out = {{"asset", path}};
    } else {
        out = Json::object();
        TypeOf<Mesh>().ForEachField(static_cast<const void*>(mesh), [&](const FieldInfo& f, const void* p) {
            f.write(p, out[f.name]);
        });
    }
}

namespace {

std::shared_ptr<Mesh> ReadInlineMesh(const Json& in, ReadContext& ctx) {
    auto mesh = std::make_shared<Mesh>();
    TypeOf<Mesh>().ForEachField(static_cast<void*>(mesh.get()), [&](const FieldInfo& f, void* p) {
        auto it = in.find(f.name);
        if (it == in.end()) return;
        ScopedPath path(ctx, f.name);
        f.read(p, *it, ctx);
    });
    // Each field was read by itself, so only now can the arrays be checked against each other and
    // the bounds computed.
    mesh->OnLoaded();
    return mesh;
}

}  // namespace

void FieldCodec<SharedMesh>::Read(const Json& in, SharedMesh& v, ReadContext& ctx) {
    v = SharedMesh{};
    if (in.is_null()) return;
    if (!in.is_object()) {
        codec::ExpectFailed(ctx, "a mesh: {\"asset\": path}, {\"primitive\": ...} or {\"vertices\": ...}", in);
        return;
    }
    if (in.contains("asset")) {
        Ref<Mesh> ref;
        FieldCodec<Ref<Mesh>>::Read(in, ref, ctx);
        v.mesh = ref;
        return;
    }
    if (in.contains("primitive")) {
        std::string error;
        v.owned = Mesh::FromRecipe(in, error);
        // owned stays null on a bad recipe, so the reference set below is made from a null
        // pointer.
        if (!v.owned) ctx.Fail(error);
    } else {
        v.owned = ReadInlineMesh(in, ctx);
    }
    v.mesh = Ref<Mesh>(v.owned.get());
}

}  // namespace engine
