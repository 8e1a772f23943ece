/*
 * Turns a level record into a row of placed chunks, then hands the pickup counts to the spawners
 * under the level root. Generate drives the steps, and their order matters: the difficulty shares
 * wait in a static list that PlaceChunks reads by index, and the spawners are searched for only
 * after the chunks that may carry them have been created. The static list is shared by all calls,
 * so two generations must not overlap.
 */
#include "game/flow/modes/MazeLevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Instantiate.h"
#include "game/core/Extensions.h"
#include "game/flow/level/LevelChunk.h"
#include "game/flow/modes/MazeGameMode.h"
#include "game/progression/data/LevelData.h"
#include "game/world/pickups/ResourcesSpawner.h"

std::vector<int> MazeLevelGenerator::chunksDifficultiesNonAlloc;

void MazeLevelGenerator::Generate(MazeGameMode* level, LevelData* levelData, DifficultyLevel difficulty,
                                  GeneratedLevelInfo& info) {
    info = GeneratedLevelInfo(levelData);
    if (!levelData || !level) return;
    if (levelData->chunksCount >= 1) {
        std::vector<LevelChunk*> templates = LoadTemplates(levelData->chunksFolder);
        if (!templates.empty()) {
            Extensions::Shffle(templates);
            // Must run before PlaceChunks with the same chunk count, since one share is read for
            // each chunk.
            SplitDifficulty(difficulty.Level() + levelData->difficultyDelta, levelData->chunksCount);
            PlaceChunks(level, *levelData, templates, info);
            // The templates are copied; let them go unless something else holds them.
            engine::Assets::UnloadUnusedAssets();
        }
    }
    // Stands outside the chunk branch, so a level with no chunks to place still gets its pickups
    // spread over the spawners already under its root.
    if (!levelData->resources.empty()) DistributeResources(level->gameObject(), *levelData);
}

std::vector<LevelChunk*> MazeLevelGenerator::LoadTemplates(const std::string& folder) {
    std::vector<LevelChunk*> out;
    // An empty name would list the assets root itself.
    if (folder.empty()) return out;
    for (engine::GameObject* go : engine::Assets::LoadAll<engine::GameObject>(folder))
        if (auto* chunk = go->GetComponent<LevelChunk>()) out.push_back(chunk);
    return out;
}

const std::vector<int>& MazeLevelGenerator::SplitDifficulty(int budget, int chunksCount) {
    auto& shares = chunksDifficultiesNonAlloc;
    shares.clear();
    for (int i = 0; i < chunksCount - 1; ++i) {
        // The division is done in double so that floor rounds down for a negative budget too: -1
        // over 2 gives -1, then 0. A budget of 10 over 4 gives 2, 2, 1 and leaves 5 for the last
        // chunk, so the shares always add up to the budget.
        const int share = static_cast<int>(std::floor(static_cast<double>(budget) / chunksCount));
        shares.push_back(share);
        budget -= share;
    }
    shares.push_back(budget);
    return shares;
}

// Needs a count of at least 1 and a non-empty template list, both checked by Generate; otherwise
// first would stay null at the end.
void MazeLevelGenerator::PlaceChunks(MazeGameMode* level, const LevelData& levelData,
                                     const std::vector<LevelChunk*>& templates, GeneratedLevelInfo& info) {
    const int count = levelData.chunksCount;
    const int n = static_cast<int>(templates.size());
    engine::Vector2 cursor;
    LevelChunk* first = nullptr;
    for (int index = 0; index < count; ++index) {
        // Past the end every chunk is a copy of the first template: it wraps once, not cyclically.
        LevelChunk* original = templates[static_cast<size_t>(index <= n - 1 ? index : 0)];
        // Subtracting the left anchor puts that anchor, not the chunk's origin, on the cursor.
        // With the cursor at x 12 and a left anchor of -3 the chunk goes to 15; a right anchor of
        // 4 then moves the cursor to 19.
        const engine::Vector3 position(cursor.x - original->leftAnchor.x, cursor.y - original->leftAnchor.y, 0.0f);
        LevelChunk* chunk = engine::Instantiate(original, position, engine::Quaternion::identity(), level->transform());
        chunk->gameObject()->SetName(levelData.chunksFolder + "/" + original->gameObject()->name());
        cursor = Extensions::XY(chunk->transform()->position()) + chunk->rightAnchor;
        if (index == 0) first = chunk;
        chunk->Init(chunksDifficultiesNonAlloc[static_cast<size_t>(index)], index == count - 1);
        info.AddChunkInfo(chunk);
    }
    level->SetStartPoint(first->StartPoint());
}

void MazeLevelGenerator::DistributeResources(engine::GameObject* root, const LevelData& levelData) {
    const auto& budget = levelData.resources;
    std::vector<ResourcesSpawner*> spawners = root->GetComponentsInChildren<ResourcesSpawner>();
    for (ResourcesSpawner* spawner : spawners)
        for (const auto& entry : budget)
            for (auto& own : spawner->spawnData)
                if (own.resourceType == entry.resourceType) own.count = 0;

    std::vector<ResourceSpawnData> remaining = budget;
    std::vector<int> able(budget.size(), 0);
    // Counts, for each budgeted type, the spawners that can take it; this is the divisor for the
    // shares below.
    for (size_t j = 0; j < budget.size(); ++j)
        able[j] = static_cast<int>(std::count_if(spawners.begin(), spawners.end(), [&](const ResourcesSpawner* s) {
            return s->CanSpawnResourceType(budget[j].resourceType);
        }));

    for (ResourcesSpawner* spawner : spawners) {
        for (size_t j = 0; j < budget.size(); ++j) {
            if (able[j] < 1 || remaining[j].count < 1 || !spawner->CanSpawnResourceType(remaining[j].resourceType))
                continue;
            // The share comes from the full budget, not from what remains, and is rounded up so
            // that nothing is left over. The clamp then stops the total from exceeding the budget:
            // 5 pickups over 3 able spawners give 2, 2, 1, and 4 give 2, 2, 0.
            const int share = static_cast<int>(std::ceil(static_cast<double>(budget[j].count) / able[j]));
            const int give = std::clamp(share, 0, remaining[j].count);
            remaining[j].count -= give;
            spawner->UpdateSpawnData(remaining[j].resourceType, give);
        }
    }
}
