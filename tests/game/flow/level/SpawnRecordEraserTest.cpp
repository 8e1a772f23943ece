/*
 * Checks that SpawnRecordEraser passes its own position plus offset, and its radius, on to the
 * shared SpawnsRecorder, which marks nearby points invalid.
 */
#include "game/flow/level/SpawnRecordEraser.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/GameObject.h"
#include "game/flow/level/SpawnsRecorder.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/support/TestWorld.h"

namespace {

class SpawnRecordEraserTest : public testing_support::TestWorld {
protected:
    static TransformPointDataPtr At(float x) {
        auto* go = engine::GameObject::Create("Point");
        go->transform()->SetPosition({x, 0, 0});
        return std::make_shared<TransformPointData>(go->transform());
    }
};

TEST_F(SpawnRecordEraserTest, EraseInvalidatesAroundItsPositionPlusOffset) {
    auto* recorder = engine::GameObject::Create("Services")->AddComponent<SpawnsRecorder>();
    // The eraser is given no recorder directly, so the container must know it before Erase.
    DIContainerTestAccess::RegisterAs<SpawnsRecorder>(recorder);
    auto start = At(0), a = At(10), b = At(13);
    recorder->Init(start);
    recorder->Add(a);
    recorder->Add(b);

    auto* go = engine::GameObject::Create("Saw");
    go->transform()->SetPosition({9, 0, 0});
    auto* eraser = go->AddComponent<SpawnRecordEraser>();
    eraser->eraseRadius = 1.5f;
    // The centre is 9 + 3 = 12. Point b is 1 away, within 1.5; point a is 2 away and stays valid,
    // so LastValid falls back to it.
    eraser->offset = {3, 0, 0};  // erases around x = 12
    eraser->Erase();

    EXPECT_FALSE(b->IsValid);
    EXPECT_TRUE(a->IsValid);
    EXPECT_EQ(recorder->LastValid(), a);
}

}  // namespace
