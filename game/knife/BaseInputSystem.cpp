/*
 * Registers the input base class for reflection and as a container service.
 */
#include "game/knife/BaseInputSystem.h"

#include "game/core/DIContainer.h"

void BaseInputSystem::Reflect(engine::TypeBuilder<BaseInputSystem>& t) {
    t.Base<engine::Behaviour>().Field("IsActive", &BaseInputSystem::IsActive);
}

REFLECT_TYPE(BaseInputSystem);
DI_SERVICE(BaseInputSystem);
