#pragma once
// Builds a level from chunk templates: shuffles the templates of the level's chunk folder,
// gives each chunk a share of the difficulty budget, strings them left to right anchor to
// anchor under the level root, ends the last with the finish and the others with a
// checkpoint, then spreads the level's pickup budget over the resource spawners.
#include <string>
#include <vector>

#include "game/flow/level/DifficultyLevel.h"
#include "game/flow/level/GeneratedLevelInfo.h"

class LevelChunk;
class MazeGameMode;
struct LevelData;

namespace engine {
class GameObject;
}

class MazeLevelGenerator {
public:
    // info is replaced by the result; it stays empty without a level or a record.
    static void Generate(MazeGameMode* level, LevelData* levelData, DifficultyLevel difficulty,
                         GeneratedLevelInfo& info);

    // The steps of Generate, in order.
    // The LevelChunk of every template in the folder, in file-name order; none for an
    // empty name or a missing folder.
    static std::vector<LevelChunk*> LoadTemplates(const std::string& folder);
    // The per-chunk shares of budget: each of the first count - 1 takes floor(rest / count)
    // of what is left (the divisor stays count), the last takes the rest. 6 over 3: 2, 1, 3.
    // The list is shared scratch, refilled by every call.
    static const std::vector<int>& SplitDifficulty(int budget, int chunksCount);
    // Hands each active spawner under root its share of the level's pickup budget; every
    // budgeted type is first cleared on every spawner, so spawners past the budget spawn none.
    static void DistributeResources(engine::GameObject* root, const LevelData& levelData);

private:
    static void PlaceChunks(MazeGameMode* level, const LevelData& levelData,
                            const std::vector<LevelChunk*>& templates, GeneratedLevelInfo& info);

    static std::vector<int> chunksDifficultiesNonAlloc;
};
