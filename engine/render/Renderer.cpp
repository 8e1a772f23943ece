/*
 * Ties a renderer's lifetime to the pipeline's list and works out the look it is drawn with.
 * Activation registers it; deactivation, removal and destruction each unregister it, and repeating
 * that has no effect. ResolveLook starts from a material and lays over it the property blocks that
 * SetPropertyBlock stored, found through FindBlock. TransformBounds is a free helper that gives
 * renderers a world box for culling.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderPipeline.h"

namespace engine {

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Base<Component>()
        .Field("enabled", &Renderer::enabled_)
        .Field("materials", &Renderer::materials_)
        .Field("sortingOrder", &Renderer::sortingOrder_)
        .Field("castShadows", &Renderer::castShadows_);
}

Renderer::~Renderer() { RenderPipeline::Get().RemoveRenderer(this); }

void Renderer::OnActivated() { RenderPipeline::Get().AddRenderer(this); }

void Renderer::OnDeactivated() { RenderPipeline::Get().RemoveRenderer(this); }

void Renderer::OnRemoved() { RenderPipeline::Get().RemoveRenderer(this); }

Material* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }

void Renderer::SetSharedMaterial(Material* material) {
    if (materials_.empty()) materials_.emplace_back();
    materials_.front() = Ref<Material>(material);
}

Material* Renderer::material() {
    Material* current = sharedMaterial();
    // Compares pointers with the copies made so far, so a second call returns the same copy
    // instead of cloning the clone.
    for (const auto& own : instances_)
        if (own.get() == current) return current;
    // Without a first material a default one is made. Copies stay in instances_ until the renderer
    // dies, even if another material is set later; a call after that clones the new one.
    instances_.push_back(current ? current->Clone() : std::make_unique<Material>());
    SetSharedMaterial(instances_.back().get());
    return instances_.back().get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    // Any negative index means the block for the whole renderer. An empty one is simply stored,
    // since ResolveLook and HasPropertyBlock treat it as no override.
    if (materialIndex < 0) {
        block_ = block;
        return;
    }
    auto it = std::find_if(materialBlocks_.begin(), materialBlocks_.end(),
                           [&](const auto& p) { return p.first == materialIndex; });
    // Per-material entries are never kept empty: an empty block erases the entry, or does nothing
    // if there was none.
    if (block.isEmpty()) {
        if (it != materialBlocks_.end()) materialBlocks_.erase(it);
    } else if (it != materialBlocks_.end()) {
        it->second = block;
    } else {
        materialBlocks_.emplace_back(materialIndex, block);
    }
}

const MaterialPropertyBlock* Renderer::FindBlock(int materialIndex) const {
    if (materialIndex < 0) return &block_;
    for (const auto& [index, block] : materialBlocks_)
        if (index == materialIndex) return &block;
    return nullptr;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int materialIndex) const {
    const MaterialPropertyBlock* block = FindBlock(materialIndex);
    out = block ? *block : MaterialPropertyBlock();
}

bool Renderer::HasPropertyBlock(int materialIndex) const {
    const MaterialPropertyBlock* block = FindBlock(materialIndex);
    return block && !block->isEmpty();
}

SurfaceLook Renderer::ResolveLook(int materialIndex) const {
    SurfaceLook look;
    // An index outside the list gives no material rather than failing; the look then keeps its
    // defaults, and the whole-renderer block still applies.
    const Material* m = materialIndex >= 0 && materialIndex < static_cast<int>(materials_.size())
                            ? materials_[static_cast<size_t>(materialIndex)].get()
                            : nullptr;
    if (m) {
        look.color = m->color();
        look.texture = m->mainTexture();
        look.lit = m->lit();
        look.toon = m->toon();
        look.doubleSided = m->doubleSided();
        look.effects.Read(m->properties());
    }
    // The renderer's block, then the one for this material, each replacing what it sets.
    for (const MaterialPropertyBlock* block : {&block_, FindBlock(materialIndex)}) {
        if (!block || block->isEmpty()) continue;
        Vector4 c;
        if (block->TryGetValue(Shader::ColorId(), c)) look.color = Color(c);
        if (block->HasTexture(Shader::MainTexId())) look.texture = block->GetTexture(Shader::MainTexId());
        look.effects.Read(*block);
    }
    // Tinted last, once the blocks have had their say on both the colour and the effects; tinting
    // earlier would be lost when a block replaces the colour.
    look.color = look.effects.Tint(look.color);
    return look;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 center = m.MultiplyPoint3x4(local.center);
    // Each world extent is the sum of the absolute contributions of the local ones.
    Vector3 e = local.extents;
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        // A quarter turn about z has rows (0, -1, 0) and (1, 0, 0), so extents (2, 1, 0) become
        // (1, 2, 0); without fabs the first would be -1.
        extents[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    }
    Bounds b;
    b.center = center;
    b.extents = extents;
    return b;
}

}  // namespace engine
