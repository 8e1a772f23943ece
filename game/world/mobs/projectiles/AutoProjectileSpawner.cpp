/*
 * Runs an endless firing loop as a routine begun in Start. Awake must come first, as it copies the
 * two delays the loop waits on; the shot count is read afresh for each volley, and the direction
 * and spawner for each shot.
 */
#include "game/world/mobs/projectiles/AutoProjectileSpawner.h"

#include "engine/audio/AudioEngine.h"
#include "game/audio/SoundIds.h"
#include "game/world/mobs/projectiles/ProjectileSpawner.h"

void AutoProjectileSpawner::Awake() {
    fireDelayWait_ = fireDelay;
    reloadWait_ = reloadTime;
}

void AutoProjectileSpawner::Start() {
    StartRoutine(FireRoutine());
}

engine::Routine AutoProjectileSpawner::FireRoutine() {
    while (true) {
        const int k = fireCount;
        for (int i = 0; i < k; ++i) {
            if (ProjectileSpawner* s = spawner.get()) s->FireToDir({fireDirection.x, fireDirection.y, 0.0f});
            // The wait follows the last shot too: 3 shots, a delay of 0.5 and a reload of 5 fire
            // at about 0, 0.5 and 1 s, and the next volley starts at about 6.5 s.
            co_await engine::WaitForSeconds(fireDelayWait_);
        }
        co_await engine::WaitForSeconds(reloadWait_);
        // Posted after the reload, right before the next volley, so the first volley goes without
        // it.
        engine::AudioEngine::PostEvent(SoundIds::EVENTS::MINESAWSPAWNER_PREPAREPROJECTILE, gameObject());
    }
}

void AutoProjectileSpawner::Reflect(engine::TypeBuilder<AutoProjectileSpawner>& t) {
    t.Base<engine::Behaviour>()
        .Field("fireCount", &AutoProjectileSpawner::fireCount)
        .Field("fireDelay", &AutoProjectileSpawner::fireDelay)
        .Field("reloadTime", &AutoProjectileSpawner::reloadTime)
        .Field("fireDirection", &AutoProjectileSpawner::fireDirection)
        .Field("spawner", &AutoProjectileSpawner::spawner);
}

REFLECT_TYPE(AutoProjectileSpawner);
