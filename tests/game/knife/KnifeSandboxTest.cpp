// The sandbox scene plays: it loads cleanly, the knife waits at the spawn point under the
// camera, and the sample swipes throw it through the touch input with an outcome for each.
#include "game/knife/KnifeSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/World.h"
#include "game/knife/CameraController.h"
#include "game/knife/Knife.h"
#include "game/knife/ScriptedSwipeDriver.h"
#include "tests/support/TestWorld.h"

namespace {

class KnifeSandboxTest : public testing_support::TestWorld {
protected:
    // A fatal assertion here stops the test body from running, so the bodies can use `sandbox`
    // without checking it.
    void SetUp() override {
        TestWorld::SetUp();
        engine::Screen::SetResolution(540, 960);
        ASSERT_TRUE(engine::Project::Get().Load());
        ASSERT_NE(engine::SceneManager::LoadScene("Sandbox"), nullptr);
        sandbox = engine::FindObjectOfType<KnifeSandbox>();
        ASSERT_NE(sandbox, nullptr);
    }
    void TearDown() override {
        // The world goes first, while the loaded project settings are still in place; the reset
        // then keeps them from reaching later tests in the same process.
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
    }

    // Returns the messages that contain `part`, at any log level and in logged order, so the size
    // of the result serves as a count.
    std::vector<std::string> Lines(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& e : log.entries())
            if (e.message.find(part) != std::string::npos) found.push_back(e.message);
        return found;
    }

    KnifeSandbox* sandbox = nullptr;
};

TEST_F(KnifeSandboxTest, TheKnifeWaitsAtTheSpawnPointUnderTheCamera) {
    Frames(30);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "the scene and its assets load cleanly";
    Knife* knife = sandbox->CurrentKnife();
    ASSERT_NE(knife, nullptr);
    EXPECT_TRUE(knife->IsStucked());
    EXPECT_EQ(knife->transform()->parent()->gameObject()->name(), "Spawn");
    // The local point (0, -0.7, 0) must land below y = 0 while the knife's origin stays above it,
    // so the blade crosses the floor line.
    const engine::Vector3 tip = knife->transform()->TransformPoint({0, -0.7f, 0});
    EXPECT_LT(tip.y, 0.0f) << "the tip sits in the floor";
    EXPECT_GT(knife->transform()->position().y, 0.0f);
    auto* camera = engine::FindObjectOfType<CameraController>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Target(), knife->gameObject());
}

TEST_F(KnifeSandboxTest, TheSampleSwipesThrowAndEachThrowHasAnOutcome) {
    ScriptedSwipeDriver* driver = ScriptedSwipeDriver::RunScriptedSwipes(
        (engine::Assets::DefaultRoot() / "../tests/data/sandbox-swipes.json").string());
    ASSERT_NE(driver, nullptr);
    // The limit of 3000 makes a driver that never finishes fail the test instead of hanging it.
    ASSERT_TRUE(engine::Player::Get().RunUntil([&] { return driver->Finished(); }, 3000));
    // The driver is finished once its swipes are played; the last knife may still be flying, so it
    // gets more frames to reach an outcome.
    Frames(240);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    const auto throws = Lines("force (");
    const auto outcomes = Lines(": stuck into ");
    const auto bounces = Lines(": bounced off ");
    // The log, the sandbox and the driver count separately and must agree, so a swipe that was
    // played but refused as a throw fails here.
    EXPECT_EQ(static_cast<int>(throws.size()), driver->Played());
    EXPECT_EQ(sandbox->Throws(), driver->Played());
    // One throw may bounce several times before it sticks, so there can be more outcome lines than
    // throws, but not fewer.
    EXPECT_GE(outcomes.size() + bounces.size() + Lines("lost in flight").size(), throws.size());
    EXPECT_FALSE(outcomes.empty()) << "some throws of the sample stick";
    EXPECT_FALSE(bounces.empty()) << "some bounce";
}

}  // namespace
