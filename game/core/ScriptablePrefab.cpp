/*
 * Registers the asset type and its prefab field, so that data can fill it.
 */
#include "game/core/ScriptablePrefab.h"

void ScriptablePrefab::Reflect(engine::TypeBuilder<ScriptablePrefab>& t) {
    t.Base<engine::ScriptableObject>().Field("prefab", &ScriptablePrefab::prefab);
}

REFLECT_TYPE(ScriptablePrefab);
