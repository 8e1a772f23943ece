#pragma once
// MeshFilter: the mesh a MeshRenderer on the same object draws. In data the mesh
// is an asset {"asset": "meshes/Blade"}, a built-in shape {"primitive": "Box",
// "size": [1, 2, 1]} (see Mesh::FromRecipe) or inline {"vertices": [...], "triangles": [...]}.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/runtime/Component.h"

namespace engine {

// A mesh this object shares with its copies (a shape of its own or an asset).
struct SharedMesh {
    std::shared_ptr<Mesh> owned;  // keeps a shape made for this object alive; null for assets
    Ref<Mesh> mesh;

    Mesh* get() const { return mesh.get(); }
};

template <>
struct FieldCodec<SharedMesh> {
    static void Write(const SharedMesh& v, Json& out);
    static void Read(const Json& in, SharedMesh& v, ReadContext& ctx);
    static void Copy(SharedMesh& d, const SharedMesh& s, CopyContext&) { d = s; }
};

class MeshFilter : public Component {
public:
    Mesh* mesh() const { return mesh_.get(); }
    Mesh* sharedMesh() const { return mesh_.get(); }
    // Holds the mesh; copies made by Instantiate share it.
    void SetMesh(std::shared_ptr<Mesh> mesh);
    // Refers to a mesh someone else keeps alive (an asset).
    void SetSharedMesh(Mesh* mesh);

    static void Reflect(TypeBuilder<MeshFilter>& t);

private:
    SharedMesh mesh_;
};

}  // namespace engine
