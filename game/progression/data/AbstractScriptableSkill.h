#pragma once
// A skill asset attached to knives. Its asset name is its localization key.
#include <string>

#include "engine/runtime/ScriptableObject.h"
#include "game/progression/data/KnifePowerData.h"
#include "game/progression/data/KnifeStats.h"

class AbstractScriptableSkill : public engine::ScriptableObject {
public:
    static constexpr const char* DESCRIPTION_SUFFIX = "_desc";

    std::string NameKey() const { return name(); }
    std::string DescriptionKey() const { return name() + DESCRIPTION_SUFFIX; }

    // Adds the skill's buffs to a thrown knife.
    virtual void Apply(const KnifeStats& knife) = 0;
    // Adds the same buffs to a power record.
    virtual void Apply(KnifePowerData& power) = 0;
    // Takes the buffs back off a thrown knife.
    virtual void Discard(const KnifeStats& knife) = 0;

    static void Reflect(engine::TypeBuilder<AbstractScriptableSkill>& t);
};
