#pragma once
// Swaps the mesh by remaining health: meshes run from the most damaged (0) to the intact one.
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/world/damage/DamagableObjectReaction.h"

class MeshSwapDamagableObjectReaction : public DamagableObjectReaction {
public:
    engine::Ref<engine::MeshFilter> meshFilter;
    std::vector<engine::Ref<engine::Mesh>> meshes;

    // The entry at (count - 1) x fraction (clamped), rounded half to even; none for no meshes.
    engine::Mesh* GetMeshByNormalizedHealth(float normalizedHealth) const;
    void DamageReaction(DamagableObject* damagable, DamageData damage) override;

    static void Reflect(engine::TypeBuilder<MeshSwapDamagableObjectReaction>& t);
};
