#pragma once
// MeshOutline: a coloured rim around the mesh of the object's MeshFilter, drawn as the mesh
// pushed out along its normals by `width` with its faces turned inside out, so only the part
// that sticks out past the mesh shows. Off (disabled) draws nothing.
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

enum class OutlineMode {
    OutlineAll,      // the whole mesh, hidden parts included
    OutlineVisible,  // only what is in front (drawn the same here: there is no depth test)
};

class MeshOutline : public Renderer {
public:
    OutlineMode outlineMode() const { return mode_; }
    void SetOutlineMode(OutlineMode mode) { mode_ = mode; }
    Color outlineColor() const { return color_; }
    void SetOutlineColor(Color color) { color_ = color; }
    // World units the rim reaches past the mesh.
    float outlineWidth() const { return width_; }
    void SetOutlineWidth(float width) { width_ = width; }

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<MeshOutline>& t);

private:
    Mesh* mesh() const;

    OutlineMode mode_ = OutlineMode::OutlineAll;
    Color color_ = Color::white();
    float width_ = 0.05f;
};

}  // namespace engine
