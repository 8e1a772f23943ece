/*
 * Registers only the asset base, as the class has no data fields.
 */
#include "game/progression/data/AbstractScriptableSkill.h"

void AbstractScriptableSkill::Reflect(engine::TypeBuilder<AbstractScriptableSkill>& t) {
    t.Base<engine::ScriptableObject>();
}
