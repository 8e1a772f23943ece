// The effects demonstration scene loads without errors and, drawn, shows its three effects: a
// white flash on the charge, the gradient's warm front, and the trail's blue arc.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/RenderSystem.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color32;

class EffectsDemoSceneTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Assets::SetRoot(engine::Assets::DefaultRoot());
        ASSERT_TRUE(engine::Project::Get().Load());
        ASSERT_TRUE(engine::RenderSystem::Get().Initialize({540, 960, true, "effectsdemo", false}));
    }
    void TearDown() override {
        engine::RenderSystem::Get().Shutdown();
        engine::Project::Get().ResetToDefaults();
        TestWorld::TearDown();
    }
    static Color32 At(int x, int y) { return engine::RenderSystem::Get().ReadPixel(x, 959 - y); }
    // Some pixel of the box (left, top, width, height) passes the test.
    template <class F>
    static bool Any(int left, int top, int width, int height, F test) {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if (test(At(x, y))) return true;
        return false;
    }
};

TEST_F(EffectsDemoSceneTest, ShowsTheFlashTheGradientAndTheTrail) {
    ASSERT_NE(engine::SceneManager::LoadScene("EffectsDemo"), nullptr) << "python3 tools/make_effects_demo.py";
    Frames(60);
    const testing_support::TempFolder temp{"knife-effectsdemo-shot"};
    ASSERT_TRUE(engine::RenderSystem::Get().SaveScreenshot((temp / "effects.png").string()));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    const Color32 charge = At(265, 475);
    // The charge's own red turns pale only under the white flash.
    EXPECT_GT(charge.r, 200) << "the overlay flash";
    EXPECT_GT(charge.g, 170);
    EXPECT_GT(charge.b, 170);
    const Color32 front = At(300, 700);
    EXPECT_GT(front.r, 200) << "the gradient's warm front";
    EXPECT_GT(front.g, 120);
    EXPECT_LT(front.b, 120);
    EXPECT_TRUE(Any(150, 240, 240, 150, [](Color32 c) { return c.b > 150 && c.b > c.r + 60; })) << "the trail";
}

}  // namespace
