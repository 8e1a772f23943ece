// The demonstration scene drawn headless: known places show the expected colours.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/RenderSystem.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Loads the project and the Demo scene, renders them into a 540 by 960 picture and compares a few
// pixels with expected colours. The fixture starts the shared render system and project settings
// and puts them back afterwards, since both outlive a test. At turns top-left coordinates into the
// bottom-up rows that ReadPixel takes, and Near compares each channel within a tolerance.
class DemoSceneTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Assets::SetRoot(Assets::DefaultRoot());
        // A fatal failure here or on the next line skips the test body, while TearDown still runs.
        ASSERT_TRUE(Project::Get().Load());
        ASSERT_TRUE(RenderSystem::Get().Initialize({540, 960, true, "demo", false}));
    }
    void TearDown() override {
        RenderSystem::Get().Shutdown();
        Project::Get().ResetToDefaults();
        TestWorld::TearDown();
    }
    // Top-left pixel coordinates, as in the picture.
    static Color32 At(int x, int y) { return RenderSystem::Get().ReadPixel(x, 959 - y); }
};

::testing::AssertionResult Near(Color32 c, int r, int g, int b, int tolerance = 24) {
    if (std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    // The casts make the channels print as numbers; byte-sized values would be streamed as
    // characters.
    return ::testing::AssertionFailure() << "pixel (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

TEST_F(DemoSceneTest, ScreenshotShowsBackgroundShapesAndWidgets) {
    ASSERT_NE(SceneManager::LoadScene("Demo"), nullptr);
    // The text after << is evaluated only on failure, when the log has at least one entry, so
    // front() is not called on an empty log.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << log.entries().front().message;
    Frames(30);
    EXPECT_TRUE(Near(At(5, 480), 31, 33, 46)) << "background";
    // Shading varies over the sphere, so it gets a wider tolerance than the flat colours.
    EXPECT_TRUE(Near(At(400, 290), 50, 200, 80, 60)) << "lit green sphere";
    EXPECT_TRUE(Near(At(140, 610), 64, 140, 242)) << "button";
    EXPECT_TRUE(Near(At(100, 720), 242, 140, 51)) << "slider fill";
    const testing_support::TempFolder temp{"knife-demo-shot"};
    const auto file = temp / "demo.png";
    ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
}  // namespace engine
