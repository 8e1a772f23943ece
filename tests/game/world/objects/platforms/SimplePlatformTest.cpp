// The editor-sized platform's one run-time value: its size in world units.
#include "game/world/objects/platforms/SimplePlatform.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

// Checks that Size multiplies each cell count by the grid size, first with the defaults and then
// with three different counts.
class SimplePlatformTest : public testing_support::TestWorld {};

TEST_F(SimplePlatformTest, ItsSizeIsItsCellsTimesTheGridSize) {
    auto* platform = engine::GameObject::Create("Platform")->AddComponent<SimplePlatform>();
    EXPECT_EQ(platform->Size(), engine::Vector3(0.5f, 0.5f, 0.5f)) << "one cell of the default grid";
    platform->length = 6;
    platform->height = 2;
    platform->width = 3;
    platform->gridSize = 0.25f;
    // Length goes to x, height to y and width to z: 6 x 0.25 = 1.5, 2 x 0.25 = 0.5, 3 x 0.25 =
    // 0.75.
    EXPECT_EQ(platform->Size(), engine::Vector3(1.5f, 0.5f, 0.75f));
}

}  // namespace
