/*
 * Tests the platform at the end of a chunk, where Init shows either the finish or the checkpoint
 * object according to its flag and copes with objects that are not set.
 */
#include "game/world/checkpoints/ChunkEndPlatform.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

class ChunkEndPlatformTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        platform = engine::GameObject::Create("End")->AddComponent<ChunkEndPlatform>();
        platform->checkpointObject = engine::GameObject::Create("Checkpoint");
        platform->finishObject = engine::GameObject::Create("Finish");
    }
    ChunkEndPlatform* platform = nullptr;
};

TEST_F(ChunkEndPlatformTest, TheLastChunkShowsItsFinishAndTheOthersTheirCheckpoint) {
    // Repeated on one platform, so Init has to switch each object on as well as off; the last
    // round brings back the finish hidden in the second.
    for (bool finish : {true, false, true}) {
        platform->Init(finish);
        EXPECT_EQ(platform->finishObject->activeSelf(), finish);
        EXPECT_EQ(platform->checkpointObject->activeSelf(), !finish);
    }
    EXPECT_EQ(platform->CheckpointObject(), platform->checkpointObject->transform());
    EXPECT_EQ(platform->FinishPoint(), platform->finishObject->transform());
}

TEST_F(ChunkEndPlatformTest, UnsetObjectsAreSkipped) {
    platform->finishObject = nullptr;
    // Hidden by hand first; a new object is active, so the expectation below would otherwise hold
    // even if Init did nothing.
    platform->checkpointObject->SetActive(false);
    platform->Init(false);
    EXPECT_TRUE(platform->checkpointObject->activeSelf());
    EXPECT_EQ(platform->FinishPoint(), nullptr);
}

}  // namespace
