/*
 * Turns a list of resource types and counts into pooled pickups scattered around the spawner.
 * Spawn and SpawnWithProbability choose the entries and hand them to SpawnEntry, which looks up
 * the template, takes copies from the pool, places them and runs on each the effectors gathered in
 * Awake. UpdateSpawnData has to come before a spawn call to affect it.
 */
#include "game/world/pickups/ResourcesSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "game/core/DIContainer.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolableBehaviour.h"
#include "game/progression/economy/ResourcesStorage.h"
#include "game/world/objects/SpawnerEffectorBase.h"

void ResourcesSpawner::Awake() {
    effectors.clear();
    for (SpawnerEffectorBase* effector : GetComponents<SpawnerEffectorBase>()) effectors.emplace_back(effector);
}

void ResourcesSpawner::UpdateSpawnData(ResourceType type, int count) {
    for (auto& entry : spawnData) {
        if (entry.resourceType != type) continue;
        entry.count = count;
        return;
    }
}

bool ResourcesSpawner::CanSpawnResourceType(ResourceType type) const {
    for (const auto& entry : spawnData)
        if (entry.resourceType == type) return true;
    return false;
}

void ResourcesSpawner::Spawn(bool force) {
    bool spawned = false;
    for (const auto& entry : spawnData) {
        if (entry.count < 1) continue;
        SpawnEntry(entry.resourceType, entry.count);
        // Set even if SpawnEntry placed nothing, for example for want of a template, so force does
        // not step in then.
        spawned = true;
    }
    if (spawned || !force || spawnData.empty()) return;
    const auto& picked = spawnData[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(spawnData.size())))];
    // Asks for 1 because every count is below 1 here, and SpawnEntry would refuse the entry's own.
    SpawnEntry(picked.resourceType, 1);
}

void ResourcesSpawner::SpawnWithProbability(float resProbN, bool conditionalProbability) {
    if (conditionalProbability) {
        const float v = engine::Random::value();
        float sum = 0.0f;
        for (const auto& entry : spawnData) {
            // With three entries and a chance of 0.25 the sums are 0.25, 0.5 and 0.75: a draw of
            // 0.6 picks the third entry, and one above 0.75 picks none.
            sum += resProbN;
            // The test for a positive chance matters when the draw is exactly 0, which would
            // otherwise match a sum of 0.
            if (resProbN > 0.0f && v <= sum) {
                SpawnEntry(entry.resourceType, entry.count);
                return;
            }
        }
        return;
    }
    // An entry with a count of 0 or less can win its draw and still place nothing, since
    // SpawnEntry rejects it.
    for (const auto& entry : spawnData)
        if (resProbN > 0.0f && engine::Random::value() < resProbN) SpawnEntry(entry.resourceType, entry.count);
}

engine::Vector3 ResourcesSpawner::GetSpawnPosition() const {
    const engine::Vector2 p = spawnOffset + engine::Random::insideUnitCircle() * spawnRadius;
    return {p.x, p.y, 0.0f};
}

void ResourcesSpawner::SpawnEntry(ResourceType type, int count) {
    const ResourceData* data = resources ? resources->GetResourceData(type) : nullptr;
    if (!data || !data->physicalPrafab || count <= 0) return;
    const auto* prefab = data->physicalPrafab->GetComponent<PoolableBehaviour>();
    if (!prefab) {
        engine::Log::Error("ResourcesSpawner: the pickup template '" + data->physicalPrafab->name() +
                           "' has no PoolableBehaviour");
        return;
    }
    for (int i = 0; i < count; ++i) {
        PoolableBehaviour* pickup = PoolManager::Pool(prefab, gameObject()->scene());
        // An empty answer from the pool ends this entry; pickups already placed stay.
        if (!pickup) return;
        pickup->transform()->SetPosition(WorldSpawnPoint());
        // Effectors run after placement, so they see the spawn position. The index starts again at
        // 0 for each entry.
        ApplyEffectors(pickup->gameObject(), i);
    }
}

engine::Vector3 ResourcesSpawner::WorldSpawnPoint() const {
    engine::Vector3 world = transform()->TransformPoint(GetSpawnPosition());
    // Flattened after the transform, because a tilted spawner can turn local depth 0 into some
    // other world depth.
    if (zeroZ) world.z = 0.0f;
    return world;
}

void ResourcesSpawner::ApplyEffectors(engine::GameObject* go, int index) const {
    for (const auto& effector : effectors)
        if (effector) effector->ApplyEffector(go, index, 0.0f);
}

void ResourcesSpawner::Reflect(engine::TypeBuilder<ResourcesSpawner>& t) {
    t.Base<engine::Behaviour>()
        .Field("spawnRadius", &ResourcesSpawner::spawnRadius)
        .Field("spawnOffset", &ResourcesSpawner::spawnOffset)
        .Field("zeroZ", &ResourcesSpawner::zeroZ)
        .Field("spawnData", &ResourcesSpawner::spawnData)
        .Inject("resources", &ResourcesSpawner::resources)
        .Method("Spawn", &ResourcesSpawner::Spawn);
}

REFLECT_TYPE(ResourcesSpawner);
