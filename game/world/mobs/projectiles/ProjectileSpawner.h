#pragma once
// Fires pooled projectiles from a spawn point at world points, scattered by a dispersion; each
// shot ignores the shooter's colliders and may take the shooter's attack as its power.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "game/world/mobs/projectiles/ProjectileBase.h"
#include "game/world/objects/IAttackData.h"

class ProjectileSpawner : public engine::Behaviour {
public:
    engine::Vector2 dispersion;  // half-widths of the random offset of the destination
    bool zeroZspawn = false;     // spawn at the spawn transform's position with z 0
    engine::Vector2 spawnOffset; // in the spawn transform's local space
    bool useCustomSpawnTransform = false;
    engine::Ref<engine::Transform> spawnTransform;
    engine::Ref<ProjectileBase> projectilePrefab;
    bool useAttackDataProvider = false;
    engine::Ref<engine::GameObject> attackDataProviderObject;
    std::vector<engine::Ref<engine::Collider>> colliders;  // the shooter's, ignored by every shot
    engine::Ref<IAttackData> attackData;

    // One shot at the point; returns it (null without a template).
    ProjectileBase* Fire(engine::Vector3 destination);
    // One shot at the spawn point plus direction (not normalised).
    ProjectileBase* FireToDir(engine::Vector3 direction);
    engine::Vector3 GetSpawnPosition() const;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<ProjectileSpawner>& t);
};
