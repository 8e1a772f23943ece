/*
 * Registers a knife level's fields by name and answers what the level costs in materials. The type
 * lookup goes through the four-slot list, so both queries share one cached copy.
 */
#include "game/progression/data/KnifeLevelData.h"

void KnifeLevelData::Reflect(engine::TypeBuilder<KnifeLevelData>& t) {
    t.Field("hp", &KnifeLevelData::hp)
        .Field("damage", &KnifeLevelData::damage)
        .Field("critHitProbability", &KnifeLevelData::critHitProbability)
        .Field("critHitPower", &KnifeLevelData::critHitPower)
        .Field("dodgeProbability", &KnifeLevelData::dodgeProbability)
        .Field("requiredResSlot1", &KnifeLevelData::requiredResSlot1)
        .Field("requiredResSlot2", &KnifeLevelData::requiredResSlot2)
        .Field("requiredResSlot3", &KnifeLevelData::requiredResSlot3)
        .Field("requiredResSlot4", &KnifeLevelData::requiredResSlot4)
        .Field("upgradePrice", &KnifeLevelData::upgradePrice);
}

const std::vector<ResourceValue>& KnifeLevelData::GetAllRequiredResources() const {
    // The list copies the slots on the first call and is kept, so a slot changed afterwards does
    // not show in it or in GetRequiredResourceValue.
    if (!allRequired_) allRequired_ = {requiredResSlot1, requiredResSlot2, requiredResSlot3, requiredResSlot4};
    return *allRequired_;
}

ResourceValue KnifeLevelData::GetRequiredResourceValue(ResourceType type) const {
    // Slots of one type are not added up: with Wood_1 2 and Wood_1 3 the result is 2.
    for (const auto& slot : GetAllRequiredResources())
        if (slot.resource == type) return slot;
    return {ResourceType::None, 0};
}
