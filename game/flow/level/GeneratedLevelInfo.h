#pragma once
// What the level generator built: the record it worked from and the chunks it placed,
// left to right.
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "game/flow/level/LevelChunk.h"

struct LevelData;

class GeneratedLevelInfo {
public:
    GeneratedLevelInfo() = default;
    explicit GeneratedLevelInfo(LevelData* levelData) : levelData(levelData) {}

    LevelData* GetLevelData() const { return levelData; }
    // None until the first chunk is added.
    const std::vector<engine::Ref<LevelChunk>>* ChunksData() const {
        return chunksData ? &*chunksData : nullptr;
    }
    // The placed chunks that still exist, in order (empty when none were placed).
    std::vector<LevelChunk*> Chunks() const;

    void AddChunkInfo(LevelChunk* chunk);

private:
    LevelData* levelData = nullptr;  // owned by its level set
    std::optional<std::vector<engine::Ref<LevelChunk>>> chunksData;
};
