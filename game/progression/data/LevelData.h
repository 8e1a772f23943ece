#pragma once
// One level of a set: the scene it loads, how it is generated and scored, its pickups,
// and whether it is completed.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/progression/data/LevelLocationType.h"
#include "game/progression/data/LevelSaveData.h"
#include "game/progression/data/ResourceType.h"

struct ResourceSpawnData {
    ResourceType resourceType = ResourceType::None;
    int count = 0;

    static void Reflect(engine::TypeBuilder<ResourceSpawnData>& t);
};

struct LevelData {
    std::string id;           // identity within its set
    std::string masterLevel;  // the scene the level loads
    int chunksCount = 3;
    bool revivable = true;
    int difficultyDelta = 0;
    float twoStarsThresh = 0.5f;
    float threeStarsThresh = 1.0f;
    std::string chunksFolder;
    std::vector<ResourceSpawnData> resources;  // the pickup budget
    bool isCompleted = false;
    LevelLocationType LocationType = LevelLocationType::Jungle;  // copied from the set on load

    // The first entry of the type with a positive count.
    bool HaveResource(ResourceType type, int& count) const;
    LevelSaveData Save() const { return {id}; }
    // Completion is restored by the set.
    void Load(const LevelSaveData&) {}

    static void Reflect(engine::TypeBuilder<LevelData>& t);
};
