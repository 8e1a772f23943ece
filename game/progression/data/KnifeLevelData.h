#pragma once
// One level of a knife: its fighting values and the materials that reaching it costs.
#include <optional>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/progression/data/ResourceValue.h"

struct KnifeLevelData {
    int hp = 0;
    int damage = 0;
    float critHitProbability = 0;  // chance of a critical hit
    float critHitPower = 0;        // extra damage factor of a critical hit
    float dodgeProbability = 0;
    // Unused slots hold None with count 0.
    ResourceValue requiredResSlot1;
    ResourceValue requiredResSlot2;
    ResourceValue requiredResSlot3;
    ResourceValue requiredResSlot4;
    int upgradePrice = 0;  // coins

    ResourceValue UpgradePrice() const { return {ResourceType::Coin, upgradePrice}; }
    // The four slots in order, empty ones included; built on first use.
    const std::vector<ResourceValue>& GetAllRequiredResources() const;
    // The first slot of the type; None with count 0 when no slot has it.
    ResourceValue GetRequiredResourceValue(ResourceType type) const;

    static void Reflect(engine::TypeBuilder<KnifeLevelData>& t);

private:
    mutable std::optional<std::vector<ResourceValue>> allRequired_;
};
