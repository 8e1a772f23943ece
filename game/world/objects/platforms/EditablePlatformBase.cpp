/*
 * Registers the type with its Behaviour base and no fields.
 */
#include "game/world/objects/platforms/EditablePlatformBase.h"

void EditablePlatformBase::Reflect(engine::TypeBuilder<EditablePlatformBase>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(EditablePlatformBase);
