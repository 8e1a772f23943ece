/*
 * On each damage reaction the remaining health becomes a fraction of the maximum, the fraction an
 * index into the mesh list, and that mesh goes onto the filter.
 */
#include "game/world/damage/MeshSwapDamagableObjectReaction.h"

#include <algorithm>
#include <cmath>

engine::Mesh* MeshSwapDamagableObjectReaction::GetMeshByNormalizedHealth(float normalizedHealth) const {
    if (meshes.empty()) return nullptr;
    // At half health four meshes give 1.5, which rounds to entry 2, while two meshes give 0.5,
    // which rounds to entry 0.
    const float fraction = std::clamp(normalizedHealth, 0.0f, 1.0f);
    // nearbyint rounds half to even in the default rounding mode.
    const auto index = static_cast<size_t>(std::nearbyint(static_cast<float>(meshes.size() - 1) * fraction));
    return index < meshes.size() ? meshes[index].get() : nullptr;
}

void MeshSwapDamagableObjectReaction::DamageReaction(DamagableObject* damagable, DamageData) {
    const float fraction =
        static_cast<float>(damagable->Health()) / static_cast<float>(damagable->MaxHealth());
    // Health 0 of a maximum of 0 divides to NaN, which would pass the clamp and spoil the index
    // cast, so it counts as no health.
    engine::Mesh* mesh = GetMeshByNormalizedHealth(std::isnan(fraction) ? 0.0f : fraction);
    if (mesh && meshFilter) meshFilter->SetSharedMesh(mesh);
}

void MeshSwapDamagableObjectReaction::Reflect(engine::TypeBuilder<MeshSwapDamagableObjectReaction>& t) {
    t.Base<DamagableObjectReaction>()
        .Field("meshFilter", &MeshSwapDamagableObjectReaction::meshFilter)
        .Field("meshes", &MeshSwapDamagableObjectReaction::meshes);
}

REFLECT_TYPE(MeshSwapDamagableObjectReaction);
