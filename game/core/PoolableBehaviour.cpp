/*
 * Sends a pooled component back to PoolManager, which files it by its pool id.
 */
#include "game/core/PoolableBehaviour.h"

#include "game/core/PoolManager.h"

void PoolableBehaviour::PushToPool() {
    PoolManager::Push(this);
}

REFLECT_TYPE(PoolableBehaviour);
