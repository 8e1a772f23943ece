#pragma once
// Tuning of one resource type: cap, default count, exchange rate, in-level pickup.
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"
#include "engine/runtime/GameObject.h"
#include "game/progression/data/ResourceType.h"

struct ResourceData {
    ResourceType type = ResourceType::None;
    bool canGetInShop = false;  // knife screens send the player to the card gacha for it
    float changeRate = 1;       // value of one unit when resources are exchanged
    engine::Ref<engine::GameObject> physicalPrafab;  // pooled pickup template inside a level
    int maxCount = 0;      // 0 or less: no cap
    int defaultCount = 0;  // given to a new player when positive
    // Shown by every counter, price button and reward item; last, so positional records stay valid.
    engine::Ref<engine::Texture> icon;

    static void Reflect(engine::TypeBuilder<ResourceData>& t);
};
