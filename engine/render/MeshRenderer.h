#pragma once
// MeshRenderer: draws the mesh of the object's MeshFilter with its first material,
// lit by the directional light unless the material is unlit.
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    Mesh* mesh() const;
};

}  // namespace engine
