/*
 * Switches its own object on or off by comparing a knife's skin index with level. Both UpdateData
 * overloads end in IsConditionSatisfied; they differ only in whether the skin is the knife's
 * present one or that of a given knife level.
 */
#include "game/progression/screens/knives/KnifeSkinLevelActivator.h"

#include "engine/runtime/GameObject.h"
#include "game/progression/data/KnifeData.h"

REFLECT_TYPE(KnifeSkinLevelActivator);

void KnifeSkinLevelActivator::Reflect(engine::TypeBuilder<KnifeSkinLevelActivator>& t) {
    t.Base<KnifeDataDependency>()
        .Field("condition", &KnifeSkinLevelActivator::condition)
        .Field("level", &KnifeSkinLevelActivator::level);
}

void KnifeSkinLevelActivator::UpdateData(KnifeData* knifeData) {
    gameObject()->SetActive(knifeData && IsConditionSatisfied(knifeData->SkinLevel()));
}

void KnifeSkinLevelActivator::UpdateData(KnifeData* knifeData, uint8_t overrideLevel) {
    // overrideLevel is a knife level, so it is turned into a skin index before the comparison.
    gameObject()->SetActive(knifeData && IsConditionSatisfied(knifeData->GetSkinLevel(overrideLevel)));
}

// With GreaterOrEqual and level 1, skin 0 hides the part and skins 1 and 2 show it.
bool KnifeSkinLevelActivator::IsConditionSatisfied(uint8_t skinLevel) const {
    switch (condition) {
        case ConditionType::Equal: return skinLevel == level;
        case ConditionType::NotEqual: return skinLevel != level;
        case ConditionType::Less: return skinLevel < level;
        case ConditionType::LessOrEqual: return skinLevel <= level;
        case ConditionType::Greater: return skinLevel > level;
        case ConditionType::GreaterOrEqual: return skinLevel >= level;
    }
    // Reached only by a value outside the listed conditions; the part then hides.
    return false;
}
