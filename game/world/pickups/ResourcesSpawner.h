#pragma once
// Places a level's pickups: for each entry of spawnData, that many copies of the resource's
// pickup template (from the wallet's records), pooled, at random points of a circle around
// the spawner. The level generator sets the counts from the level's pickup budget.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "game/progression/data/LevelData.h"
#include "game/progression/data/ResourceType.h"

class ResourcesStorage;
class SpawnerEffectorBase;

class ResourcesSpawner : public engine::Behaviour {
public:
    float spawnRadius = 0.0f;
    engine::Vector2 spawnOffset;  // centre of the circle, in the spawner's local space
    bool zeroZ = true;            // pickups at world depth 0
    std::vector<ResourceSpawnData> spawnData;

    // Sets the count of the first entry of that type; nothing when there is none.
    void UpdateSpawnData(ResourceType type, int count);
    bool CanSpawnResourceType(ResourceType type) const;
    // Every entry with a count of 1 or more; when there is none and force is set, one pickup
    // of a randomly chosen entry's type.
    void Spawn(bool force);
    // Each entry has chance p. Conditional: at most one entry, picked by one draw against
    // the running sum of chances; otherwise each entry by a draw of its own.
    void SpawnWithProbability(float resProbN, bool conditionalProbability);
    // spawnOffset plus a uniform point of the disc of radius spawnRadius, local depth 0.
    engine::Vector3 GetSpawnPosition() const;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<ResourcesSpawner>& t);

private:
    void SpawnEntry(ResourceType type, int count);
    engine::Vector3 WorldSpawnPoint() const;
    void ApplyEffectors(engine::GameObject* go, int index) const;

    engine::Ref<ResourcesStorage> resources;  // injected
    std::vector<engine::Ref<SpawnerEffectorBase>> effectors;
};
