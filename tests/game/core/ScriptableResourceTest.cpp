/*
 * Checks a resource that names a template by path, loads it on demand and can fill the object pool
 * from it. The fixture writes a small template into a temporary assets root and points the
 * resource at it, so the tests do not depend on the game's own assets.
 */
#include "game/core/ScriptableResource.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime/Assets.h"
#include "game/core/PoolManager.h"
#include "game/core/PoolableBehaviour.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// A template file with one PoolableBehaviour, under a temporary assets root.
class ScriptableResourceTest : public testing_support::TestWorld {
protected:
    // The cache is cleared after the root changes, so the path is looked up in the new folder. The
    // path leaves out the .json extension.
    void SetUp() override {
        TestWorld::SetUp();
        previous = engine::Assets::root();
        root.Write("templates/Effect.json", R"({"name": "Effect", "components": [{"type": "PoolableBehaviour"}]})");
        engine::Assets::SetRoot(root.path());
        engine::Assets::Clear();
        resource.path = "templates/Effect";
    }
    void TearDown() override {
        engine::Assets::SetRoot(previous);
        engine::Assets::Clear();
        TestWorld::TearDown();
    }

    std::filesystem::path previous;
    testing_support::TempFolder root{"scriptable-resource-test"};
    ScriptableResource resource;
};

TEST_F(ScriptableResourceTest, LoadsTheTemplateOnDemand) {
    engine::GameObject* prefab = resource.GetPrefab();
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->name(), "Effect");
    EXPECT_NE(resource.GetPrefab<PoolableBehaviour>(), nullptr);
    EXPECT_EQ(resource.GetPoolablePrefab<PoolableBehaviour>(), prefab->GetComponent<PoolableBehaviour>());
}

// Three are preloaded and one is taken, leaving 2. A repeated preload would top the stack up to 3
// again, so the 2 after the second Load shows that it was skipped.
TEST_F(ScriptableResourceTest, LoadPreloadsThePoolOnce) {
    resource.preloadedCount = 3;
    resource.Load<PoolableBehaviour>();
    auto* prefab = resource.GetPoolablePrefab<PoolableBehaviour>();
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(PoolManager::StackSize(prefab->GetInstanceID()), 3u);
    PoolManager::Pool(prefab);
    resource.Load<PoolableBehaviour>();  // already loaded: nothing more
    EXPECT_EQ(PoolManager::StackSize(prefab->GetInstanceID()), 2u);
    EXPECT_NE(PoolManager::Pool<PoolableBehaviour>(&resource), nullptr);
}

TEST_F(ScriptableResourceTest, AMissingPathGivesNothing) {
    ScriptableResource none;
    EXPECT_EQ(none.GetPrefab(), nullptr);
    EXPECT_EQ(PoolManager::Pool<PoolableBehaviour>(&none), nullptr);
    EXPECT_EQ(PoolManager::Pool<PoolableBehaviour>(static_cast<ScriptableResource*>(nullptr)), nullptr);
}

}  // namespace
