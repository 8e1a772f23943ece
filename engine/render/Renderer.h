#pragma once
// Renderer: what makes an object visible. Holds the materials, a per-renderer
// override of their values (a property block), a sorting order, and whether any
// camera saw it in the last frame.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SurfaceEffects.h"
#include "engine/runtime/Component.h"

namespace engine {

// A material's values with a renderer's overrides applied.
struct SurfaceLook {
    Color color = Color::white();
    const Texture* texture = nullptr;
    bool lit = true;
    bool toon = false;  // lit in two bands, light or shade
    bool doubleSided = false;
    SurfaceEffects effects;  // the toon look's values; color already carries the tints
};

class Renderer : public Component {
public:
    ~Renderer() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The first material; null when there is none (drawn white).
    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    const std::vector<Ref<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { materials_ = std::move(materials); }
    // This renderer's own copy of the first material, made on first use; changing it changes no
    // other renderer.
    Material* material();

    // Whether the renderer casts shadows (for pipelines that draw them); on by default.
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Seen by some enabled camera in the last frame's culling.
    bool isVisible() const { return visible_; }
    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;

    // Values that override the materials' for this renderer: for every material (index -1)
    // or for one. An empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex = -1);
    // Copies the override into out (empty when there is none).
    void GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex = -1) const;
    bool HasPropertyBlock(int materialIndex = -1) const;
    // The material at index with the overrides applied.
    SurfaceLook ResolveLook(int materialIndex = 0) const;

    // For the render pipeline: once per frame before culling, then per camera that sees it.
    virtual void PrepareFrame() {}
    virtual void Draw(RenderContext& context) = 0;

    static void Reflect(TypeBuilder<Renderer>& t);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnRemoved() override;

private:
    friend class RenderPipeline;
    const MaterialPropertyBlock* FindBlock(int materialIndex) const;

    bool enabled_ = true;
    std::vector<Ref<Material>> materials_;
    int sortingOrder_ = 0;
    bool castShadows_ = true;
    std::vector<std::unique_ptr<Material>> instances_;  // copies made by material()
    MaterialPropertyBlock block_;
    std::vector<std::pair<int, MaterialPropertyBlock>> materialBlocks_;
    bool visible_ = false;
};

// The box around a local box carried through a transform matrix.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

}  // namespace engine
