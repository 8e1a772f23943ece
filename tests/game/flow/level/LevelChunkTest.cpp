/*
 * Exercises LevelChunk in a test world. The chunks are built by hand: child objects carry the end
 * platform, the difficulty activators and the grids, and Init(difficulty, flag) then decides which
 * of them are shown. The flag picks between the finish and the checkpoint object of the end
 * platform, while the activators compare the difficulty with their own condition. Lookup of the
 * end platform and the anchor positions are checked without calling Init.
 */
#include "game/flow/level/LevelChunk.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "game/flow/level/DifficultyLevelActivator.h"
#include "game/world/checkpoints/ChunkEndPlatform.h"
#include "game/world/objects/platforms/GridPlatform.h"
#include "game/world/objects/platforms/GridPlatformBlocks.h"
#include "tests/support/TestWorld.h"

namespace {

class LevelChunkTest : public testing_support::TestWorld {
protected:
    engine::GameObject* Child(const char* name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name);
        // The false argument keeps the local placement, so a child sits at its parent's origin and
        // follows it.
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // A platform with a checkpoint and a finish child, under parent.
    ChunkEndPlatform* Platform(engine::GameObject* parent) {
        auto* platform = Child("End", parent)->AddComponent<ChunkEndPlatform>();
        platform->checkpointObject = Child("Checkpoint", platform->gameObject());
        platform->finishObject = Child("Finish", platform->gameObject());
        return platform;
    }
};

TEST_F(LevelChunkTest, TheEndPlatformIsTheFirstActiveOneAndIsKept) {
    auto* chunk = engine::GameObject::Create("Chunk")->AddComponent<LevelChunk>();
    // Nothing is found yet, and that empty result must not be remembered: the same chunk finds a
    // platform added later.
    EXPECT_EQ(chunk->CheckpointPlatform(), nullptr);
    EXPECT_EQ(chunk->FinishPoint(), nullptr);

    ChunkEndPlatform* hidden = Platform(chunk->gameObject());
    // The hidden platform is created first, so a lookup that ignored the active state would return
    // it instead of the second one.
    hidden->gameObject()->SetActive(false);
    ChunkEndPlatform* shown = Platform(chunk->gameObject());
    EXPECT_EQ(chunk->CheckpointPlatform(), shown) << "looked up again while none was found";
    EXPECT_EQ(chunk->FinishPoint(), shown->finishObject->transform());

    // The earlier platform is active again and would win a fresh lookup, so an unchanged answer
    // shows that the found one is stored.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(chunk->CheckpointPlatform(), shown) << "kept once found";
}

TEST_F(LevelChunkTest, InitSwitchesEveryActivatorAndTheEndPlatform) {
    auto* chunk = engine::GameObject::Create("Chunk")->AddComponent<LevelChunk>();
    ChunkEndPlatform* platform = Platform(chunk->gameObject());
    auto* hard = Child("Hard", chunk->gameObject())->AddComponent<DifficultyLevelActivator>();
    hard->condition = ConditionType::GreaterOrEqual;
    hard->difficulty = 4;
    auto* group = Child("Group", chunk->gameObject());
    auto* nested = Child("Nested", group)->AddComponent<DifficultyLevelActivator>();
    nested->condition = ConditionType::Equal;
    nested->difficulty = 6;
    group->SetActive(false);

    // The level asks for 9, but the log line below reports 6, so the chunk works with a capped
    // value. Hard passes, as 6 >= 4.
    chunk->Init(9, true);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Set chunk difficulty 6"));
    EXPECT_TRUE(hard->gameObject()->activeSelf());
    // Switched off by hand so that the next Init has something to undo: nested wants exactly 6 and
    // must come back on although its parent stays inactive.
    nested->gameObject()->SetActive(false);
    chunk->Init(6, false);
    EXPECT_TRUE(nested->gameObject()->activeSelf()) << "activators under inactive objects are switched too";
    EXPECT_FALSE(platform->finishObject->activeSelf());
    EXPECT_TRUE(platform->checkpointObject->activeSelf());

    // With 1 both conditions fail, as 1 < 4 and 1 != 6, and the true flag brings the finish object
    // back.
    chunk->Init(1, true);
    EXPECT_FALSE(hard->gameObject()->activeSelf());
    EXPECT_FALSE(nested->gameObject()->activeSelf());
    EXPECT_TRUE(platform->finishObject->activeSelf());
}

TEST_F(LevelChunkTest, WorldAnchorsFollowTheChunk) {
    auto* chunk = engine::GameObject::Create("Chunk")->AddComponent<LevelChunk>();
    chunk->leftAnchor = {-2, 1};
    chunk->rightAnchor = {3, 0};
    chunk->transform()->SetPosition({10, 5, 4});
    // Each anchor is an offset from the chunk's position with z dropped: 10 - 2 = 8 and 5 + 1 = 6.
    EXPECT_EQ(chunk->LeftWorldAnchor(), engine::Vector2(8, 6));
    EXPECT_EQ(chunk->RightWorldAnchor(), engine::Vector2(13, 5));
}

TEST_F(LevelChunkTest, InitBuildsTheGridsThatTheDifficultyLeavesShown) {
    GridPlatformBlocks blocks;
    auto* block = engine::GameObject::Create("Block");
    block->SetTag(std::string(GridPlatform::GRID_TAG));
    blocks.single = block;
    auto* chunk = engine::GameObject::Create("Chunk")->AddComponent<LevelChunk>();
    // The chunk stays inactive while its grids get their size, matrix and blocks, so no grid
    // becomes active half set up.
    chunk->gameObject()->SetActive(false);
    auto grid = [&](engine::GameObject* parent) {
        auto* g = Child("Grid", parent)->AddComponent<GridPlatform>();
        g->size = {1, 1};
        g->matrix = {1};
        g->blocks.emplace_back(&blocks);
        return g;
    };
    GridPlatform* shown = grid(chunk->gameObject());
    auto* hardOnly = Child("HardOnly", chunk->gameObject());
    auto* activator = hardOnly->AddComponent<DifficultyLevelActivator>();
    activator->condition = ConditionType::GreaterOrEqual;
    activator->difficulty = 4;
    GridPlatform* hidden = grid(hardOnly);
    chunk->gameObject()->SetActive(true);

    // Difficulty 1 fails the >= 4 condition, so hardOnly goes off and the grid below it is
    // skipped, while the other grid has its single cell filled by the time Init returns.
    chunk->Init(1, false);  // before the grids' own start

    EXPECT_TRUE(shown->IsValid());
    EXPECT_NE(shown->GetBlockAt(0, 0), nullptr);
    EXPECT_FALSE(hardOnly->activeSelf());
    EXPECT_FALSE(hidden->IsValid()) << "a grid the difficulty hides is not built";
    EXPECT_EQ(hidden->GetBlockAt(0, 0), nullptr);
}

}  // namespace
