/*
 * Tests CheckpointsLevelComponent, which takes the level's chunks in Init, finds each one's
 * checkpoint through its end platform and turns trigger reports into chunk indices on the
 * CheckpointReached event. The fixture builds three chunks with a trigger each and collects the
 * reported indices in order.
 */
#include "game/flow/modes/CheckpointsLevelComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/GameObject.h"
#include "game/flow/level/LevelChunk.h"
#include "game/world/checkpoints/CheckPointTrigger.h"
#include "game/world/checkpoints/ChunkEndPlatform.h"
#include "tests/support/TestWorld.h"

namespace {

class CheckpointsLevelComponentTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto* chunk = engine::GameObject::Create("Chunk")->AddComponent<LevelChunk>();
            auto* end = engine::GameObject::Create("End");
            end->transform()->SetParent(chunk->transform(), false);
            auto* platform = end->AddComponent<ChunkEndPlatform>();
            auto* checkpoint = engine::GameObject::Create("Checkpoint");
            checkpoint->transform()->SetParent(end->transform(), false);
            platform->checkpointObject = checkpoint;
            // The trigger sits on the very object the platform names as its checkpoint, which ties
            // triggers[i] to chunks[i].
            triggers.push_back(checkpoint->AddComponent<CheckPointTrigger>());
            chunks.push_back(chunk);
        }
        component = engine::GameObject::Create("Level")->AddComponent<CheckpointsLevelComponent>();
        component->CheckpointReached.Subscribe([this](int i) { reached.push_back(i); });
    }

    std::vector<LevelChunk*> chunks;
    std::vector<CheckPointTrigger*> triggers;
    CheckpointsLevelComponent* component = nullptr;
    std::vector<int> reached;
};

TEST_F(CheckpointsLevelComponentTest, EachCheckpointIsReportedOnceByItsChunkIndex) {
    // Init returns the component itself, so calls can be chained.
    ASSERT_EQ(component->Init(chunks), component);
    ASSERT_EQ(component->Checkpoints().size(), 3u);
    EXPECT_EQ(component->Checkpoints()[1].get(), triggers[1]->transform());

    component->CheckReport(triggers[1]);
    // A repeated report of the same trigger adds nothing.
    component->CheckReport(triggers[1]);
    // Chunk 0 may be reported after chunk 1: the order of reports is not forced to follow the
    // chunks.
    component->CheckReport(triggers[0]);
    auto* elsewhere = engine::GameObject::Create("Elsewhere")->AddComponent<CheckPointTrigger>();
    // This trigger belongs to no chunk and is ignored.
    component->CheckReport(elsewhere);
    // Adds 2, the index of the last chunk, without a trigger being passed.
    component->ReportFinish();
    EXPECT_EQ(reached, (std::vector<int>{1, 0, 2}));
}

TEST_F(CheckpointsLevelComponentTest, InitStartsOverAndWithoutChunksNothingIsReported) {
    component->Init(chunks);
    component->CheckReport(triggers[0]);
    // Forgets what was already reported, so index 0 comes through again.
    component->Init(chunks);
    component->CheckReport(triggers[0]);
    EXPECT_EQ(reached, (std::vector<int>{0, 0}));

    reached.clear();
    // With no chunks, triggers[0] is no longer known and the finish has no index to report.
    component->Init({});
    component->CheckReport(triggers[0]);
    component->ReportFinish();
    EXPECT_TRUE(reached.empty());
}

}  // namespace
