#pragma once
// Places pooled copies of one template at a pattern of positions about itself, one after
// another with optional delays, and lets the effectors on its object change each copy.
// A spawner spawns once.
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "game/core/PoolableBehaviour.h"
#include "game/world/objects/SpawnerEffectorBase.h"

class ObjectsSpawner : public engine::Behaviour {
public:
    bool spawnOnStart = false;
    engine::Ref<PoolableBehaviour> prefab;
    float spawnStep = 1.0f;   // spacing of the patterns
    float spawnDelta = 0.0f;  // seconds between two copies; 0 or less places all at once
    float spawnDelay = 0.0f;  // seconds before the first copy
    bool zeroZ = true;        // every copy's world z is 0

    // Gathers the effectors first, so every copy of the first spawn gets them too.
    void Start() override;
    // Once per spawner; later calls do nothing.
    void Spawn();
    // Every effector on the spawner's own object, in component order.
    void InitEffectors();

    bool SpawnOnStart() const { return spawnOnStart; }
    bool Spawned() const { return spawned; }
    const std::vector<engine::Ref<SpawnerEffectorBase>>& Effectors() const { return effectors; }
    // In the spawner's local space.
    virtual std::vector<engine::Vector3> GetLocalSpawnPositions() = 0;

    static void Reflect(engine::TypeBuilder<ObjectsSpawner>& t);

private:
    engine::Routine SpawnRoutine(std::vector<engine::Vector3> positions, engine::Ref<PoolableBehaviour> templ);

    bool spawned = false;
    std::vector<engine::Ref<SpawnerEffectorBase>> effectors;
    std::optional<float> waitDelta;  // made by the first spawn with a delta and kept
};
