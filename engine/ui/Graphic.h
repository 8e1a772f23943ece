#pragma once
// Graphic: a widget that draws a mesh in its rect on a canvas. The mesh is built
// by OnPopulateMesh and then the object's IMeshModifier components, only when
// something marked it dirty; a steady frame reuses it as it is.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Texture;

class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    // Whether pointers can hit this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // Optional; the canvas draws with the graphic's texture, tinted by the material's colour.
    Material* material() const { return material_.get(); }
    void SetMaterial(Material* m);

    // Whether the masks above clip this graphic when it is drawn.
    virtual bool maskable() const { return true; }

    // The texture the mesh samples; null draws it untextured.
    virtual const Texture* mainTexture() const { return nullptr; }

    // A graphic that never changes its mesh (one that only takes pointers) may ignore these.
    virtual void SetVerticesDirty() { verticesDirty_ = true; }
    // The canvas reads the material when it draws, so by default nothing needs rebuilding.
    virtual void SetMaterialDirty() {}
    // The layout around this graphic needs another pass (its preferred size changed).
    void SetLayoutDirty();
    void SetAllDirty();
    bool verticesDirty() const { return verticesDirty_; }

    // Rebuilds the mesh if dirty; called by the canvas before drawing.
    void Rebuild();
    // The mesh as last built, in this rect's own space.
    const VertexHelper& mesh() const { return mesh_; }
    // How many times the mesh was built (lets tests see that a steady frame rebuilds nothing).
    uint32_t rebuildCount() const { return rebuildCount_; }

    // A colour multiplied in when drawing, without rebuilding (selectable transitions).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // An alpha multiplied in when drawing (a toggle's check mark showing or hiding).
    float rendererAlpha() const { return rendererAlpha_; }
    void SetRendererAlpha(float a) { rendererAlpha_ = a; }

    // Whether a world point (screen pixels on an overlay canvas) hits this graphic.
    virtual bool Raycast(Vector2 worldPoint) const;
    // Work before the canvas rebuilds and draws (a text checks its glyph atlas).
    virtual void PrepareForRebuild() {}

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    // Fills vh with this graphic's mesh; the default is one quad over the rect.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // A finer hit test inside the rect; the default accepts the whole rect.
    virtual bool IsRaycastLocationValid(Vector2 /*worldPoint*/) const { return true; }
    // A new size changes the mesh and, for text, the preferred height.
    void OnRectTransformDimensionsChange() override { SetAllDirty(); }
    // Builds the mesh now, dirty or not, and leaves the dirty flag as it was.
    void RebuildMesh();

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Ref<Material> material_;

private:
    void ApplyModifiers();

    VertexHelper mesh_;
    Color tint_ = Color::white();
    float rendererAlpha_ = 1.0f;
    bool verticesDirty_ = true;
    uint32_t rebuildCount_ = 0;
};

}  // namespace engine
