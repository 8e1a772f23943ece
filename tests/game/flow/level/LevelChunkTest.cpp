#include "game/flow/level/LevelChunk.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "game/flow/level/DifficultyLevelActivator.h"
#include "game/world/checkpoints/ChunkEndPlatform.h"
#include "tests/support/TestWorld.h"

namespace {

class LevelChunkTest : public testing_support::TestWorld {
protected:
    engine::GameObject* Child(const char* name, engine::GameObject* parent) {
        auto* go = engine::GameObject::Create(name);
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
    EXPECT_EQ(chunk->CheckpointPlatform(), nullptr);
    EXPECT_EQ(chunk->FinishPoint(), nullptr);

    ChunkEndPlatform* hidden = Platform(chunk->gameObject());
    hidden->gameObject()->SetActive(false);
    ChunkEndPlatform* shown = Platform(chunk->gameObject());
    EXPECT_EQ(chunk->CheckpointPlatform(), shown) << "looked up again while none was found";
    EXPECT_EQ(chunk->FinishPoint(), shown->finishObject->transform());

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

    chunk->Init(9, true);

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Set chunk difficulty 6"));
    EXPECT_TRUE(hard->gameObject()->activeSelf());
    nested->gameObject()->SetActive(false);
    chunk->Init(6, false);
    EXPECT_TRUE(nested->gameObject()->activeSelf()) << "activators under inactive objects are switched too";
    EXPECT_FALSE(platform->finishObject->activeSelf());
    EXPECT_TRUE(platform->checkpointObject->activeSelf());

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
    EXPECT_EQ(chunk->LeftWorldAnchor(), engine::Vector2(8, 6));
    EXPECT_EQ(chunk->RightWorldAnchor(), engine::Vector2(13, 5));
}

}  // namespace
