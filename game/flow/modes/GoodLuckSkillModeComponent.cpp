/*
 * Registers the skill reference as a reflected field on top of the base component.
 */
#include "game/flow/modes/GoodLuckSkillModeComponent.h"

void GoodLuckSkillModeComponent::Reflect(engine::TypeBuilder<GoodLuckSkillModeComponent>& t) {
    t.Base<BaseModeComponent>().Field("skill", &GoodLuckSkillModeComponent::skill);
}

REFLECT_TYPE(GoodLuckSkillModeComponent);
