/*
 * Keeps a skill reference that starts empty and can be replaced at any time. No event announces a
 * change, so readers have to ask for the current one.
 */
#pragma once
// Holds the good-luck skill a level was started with.
#include "engine/core/Object.h"
#include "game/flow/modes/BaseModeComponent.h"
#include "game/progression/data/AbstractScriptableSkill.h"

class GoodLuckSkillModeComponent : public BaseModeComponent {
public:
    AbstractScriptableSkill* Skill() const { return skill.get(); }
    void SetSkill(AbstractScriptableSkill* value) { skill = value; }
    void Init(AbstractScriptableSkill* value) { SetSkill(value); }

    static void Reflect(engine::TypeBuilder<GoodLuckSkillModeComponent>& t);

private:
    engine::Ref<AbstractScriptableSkill> skill;
};
