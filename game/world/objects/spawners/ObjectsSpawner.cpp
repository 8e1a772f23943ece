/*
 * Carries out the single spawn of a spawner. Spawn takes the positions from the subclass and hands
 * them to SpawnRoutine, which fetches, places and alters a copy for each. Positions are chosen
 * once but turned into world space only as each copy is placed, so later copies follow a spawner
 * that moves.
 */
#include "game/world/objects/spawners/ObjectsSpawner.h"

#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"

void ObjectsSpawner::Start() {
    InitEffectors();
    if (spawnOnStart && !spawned) Spawn();
}

void ObjectsSpawner::Spawn() {
    if (spawned) return;
    // Set before the routine starts, so a second call during its delays is ignored too.
    spawned = true;
    if (gameObject()->activeInHierarchy()) StartRoutine(SpawnRoutine(GetLocalSpawnPositions(), prefab));
}

void ObjectsSpawner::InitEffectors() {
    effectors.clear();
    for (SpawnerEffectorBase* e : GetComponents<SpawnerEffectorBase>()) effectors.emplace_back(e);
}

// Takes both arguments by value, so the routine owns them across its waits.
engine::Routine ObjectsSpawner::SpawnRoutine(std::vector<engine::Vector3> positions,
                                             engine::Ref<PoolableBehaviour> templ) {
    if (spawnDelta > 0.0f) waitDelta = spawnDelta;
    if (spawnDelay > 0.0f) co_await engine::WaitForSeconds(spawnDelay);
    for (size_t i = 0; i < positions.size(); ++i) {
        // Tested for each copy, since the template may disappear during a wait.
        if (!templ) co_return;
        PoolableBehaviour* copy = PoolManager::Pool(templ.get(), gameObject()->scene());
        if (!copy) continue;
        engine::Vector3 position = transform()->TransformPoint(positions[i]);
        // Done after the transform, which could bring in the spawner's own z.
        if (zeroZ) position.z = 0.0f;
        copy->transform()->SetPosition(position);
        // The index is that of the position, so it also counts positions for which no copy was
        // obtained.
        for (auto& effector : effectors)
            if (effector) effector->ApplyEffector(copy->gameObject(), static_cast<int>(i), spawnDelta);
        if (waitDelta) co_await engine::WaitForSeconds(*waitDelta);
    }
}

void ObjectsSpawner::Reflect(engine::TypeBuilder<ObjectsSpawner>& t) {
    t.Base<engine::Behaviour>()
        .Field("spawnOnStart", &ObjectsSpawner::spawnOnStart)
        .Field("prefab", &ObjectsSpawner::prefab)
        .Field("spawnStep", &ObjectsSpawner::spawnStep)
        .Field("spawnDelta", &ObjectsSpawner::spawnDelta)
        .Field("spawnDelay", &ObjectsSpawner::spawnDelay)
        .Field("zeroZ", &ObjectsSpawner::zeroZ)
        .Field("spawned", &ObjectsSpawner::spawned)
        .Method("Spawn", &ObjectsSpawner::Spawn);
}

REFLECT_TYPE(ObjectsSpawner);
