#pragma once
// IMeshModifier: a component that rewrites the mesh of the graphic on its object
// (shadows, outlines, gradients, custom vertex streams). The graphic applies its
// object's enabled modifiers in component order after building the mesh.
namespace engine {

class VertexHelper;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
