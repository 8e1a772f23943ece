/*
 * Draws frames into a 200 by 300 off-screen surface and compares single pixels with the colours
 * they should have. The fixture opens the shared render system and a camera at the origin before
 * each of its tests and shuts the system down afterwards; a test places boxes or a sprite, runs a
 * frame and reads pixels back. The last two tests do without the fixture, because they cover
 * opening with no display and use before opening.
 */
#include "engine/platform/RenderSystem.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Lighting.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Takes the largest difference among red, green and blue, so one bad channel is enough to fail,
// and leaves alpha out. A difference equal to the tolerance passes: with 3, a channel at 252 still
// matches 255.
testing::AssertionResult SameColor(Color32 actual, Color expected, int tolerance = 3) {
    Color32 e(expected);
    int d = std::max({std::abs(actual.r - e.r), std::abs(actual.g - e.g), std::abs(actual.b - e.b)});
    if (d <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                       << ") is not (" << int(e.r) << ", " << int(e.g) << ", " << int(e.b) << ")";
}

class HeadlessFrame : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A failure here makes GoogleTest skip the test body, so no test draws without an open
        // surface; TearDown still runs.
        ASSERT_TRUE(RenderSystem::Get().Initialize({200, 300, true, "test", false}));
        camera = MakeCamera({0, 0, 0});
        camera->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1.0f});
    }
    void TearDown() override {
        RenderSystem::Get().Shutdown();
        RenderFixture::TearDown();
    }
    // Uses the camera's own projection and drops the fractions, so a test can name a point in the
    // world. {0, 0, 5} is straight ahead and lands in the middle of the surface, around pixel
    // (100, 150).
    Color32 PixelAt(Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return RenderSystem::Get().ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Boxes are shaded, so the expected colour must be too. Vector3::back() is the normal of the
    // face turned towards the camera.
    static Color Lit(Color c) { return Lighting::Current().Shade(c, Vector3::back()); }

    Camera* camera = nullptr;
};

TEST_F(HeadlessFrame, BoxInFrontShowsItsColourOverTheBackground) {
    EXPECT_TRUE(RenderSystem::Get().isHeadless());
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 300);
    MakeBox({0, 0, 5}, Color::red());
    Frame();
    EXPECT_TRUE(SameColor(PixelAt({0, 0, 5}), Lit(Color::red())));
    EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(2, 2), camera->backgroundColor()));
    EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(197, 297), camera->backgroundColor()));
}

TEST_F(HeadlessFrame, NearerBoxCoversTheFartherOne) {
    MakeBox({0, 0, 4}, Color::green(), {0.5f, 0.5f, 0.5f});
    MakeBox({0, 0, 8}, Color::blue(), {3, 3, 0.5f});
    Frame();
    EXPECT_TRUE(SameColor(PixelAt({0, 0, 4}), Lit(Color::green())));
    // The blue box is 0.5 deep around z 8, so its front face is at 7.75. The point (1, 1) on that
    // face lies outside the outline of the small green box, so one frame shows both colours.
    EXPECT_TRUE(SameColor(PixelAt({1, 1, 7.75f}), Lit(Color::blue())));
}

TEST_F(HeadlessFrame, PropertyBlockColourIsWhatIsDrawn) {
    MeshRenderer* box = MakeBox({0, 0, 5}, Color::red());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green());
    box->SetPropertyBlock(block);
    Frame();
    EXPECT_TRUE(SameColor(PixelAt({0, 0, 5}), Lit(Color::green())));
}

TEST_F(HeadlessFrame, ScreenshotIsAReadablePng) {
    MakeBox({0, 0, 5}, Color::red());
    Frame();
    const testing_support::TempFolder temp{"knife-render-shot"};
    const auto path = temp / "shot.png";
    ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 200);
    EXPECT_EQ(loaded->h, 300);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 150, column 100 at four bytes a pixel is the middle of the image. Rows are stepped by
    // pitch because SDL may pad them.
    auto* px = static_cast<uint8_t*>(rgba->pixels) + 150 * rgba->pitch + 100 * 4;
    EXPECT_TRUE(SameColor({px[0], px[1], px[2], px[3]}, Lit(Color::red())));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST_F(HeadlessFrame, OverlaysDrawAfterTheCamerasInOrder) {
    MakeBox({0, 0, 5}, Color::red());
    auto square = [](Color c) {
        // The colour is captured by value because the overlay runs later, during Frame, when the
        // outer lambda's argument no longer exists.
        return [c](DrawList& list) {
            list.Begin(nullptr);
            list.AddQuad({{90, 140}, c, {}}, {{110, 140}, c, {}}, {{110, 160}, c, {}}, {{90, 160}, c, {}});
        };
    };
    auto& rs = RenderSystem::Get();
    // The overlay with order 10 is added first, so yellow on top shows that the order number
    // decides, not the order of the calls.
    auto top = rs.AddOverlay(square(Color::yellow()), 10);
    auto below = rs.AddOverlay(square(Color::cyan()), 5);
    Frame();
    EXPECT_TRUE(SameColor(rs.ReadPixel(100, 150), Color::yellow()));
    rs.RemoveOverlay(top);
    Frame();
    EXPECT_TRUE(SameColor(rs.ReadPixel(100, 150), Color::cyan()));
    rs.RemoveOverlay(below);
    Frame();
    EXPECT_TRUE(SameColor(rs.ReadPixel(100, 150), Lit(Color::red())));
}

TEST_F(HeadlessFrame, TexturesUploadOnlyWhenTheyChange) {
    auto* go = GameObject::Create("Sprite");
    go->transform()->SetPosition({0, 0, 5});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    Texture picture(4, 4);
    picture.Fill({0, 0, 255, 255});
    sprite->SetSprite(&picture);
    auto& rs = RenderSystem::Get();
    // Only the growth of the count is tested: three frames cost one upload, and Fill brings
    // exactly one more.
    int before = rs.textureUploadCount();
    Frames(3);
    EXPECT_EQ(rs.textureUploadCount(), before + 1);
    EXPECT_TRUE(SameColor(PixelAt({0, 0, 5}), Color::blue()));
    picture.Fill({0, 255, 0, 255});
    Frame();
    EXPECT_EQ(rs.textureUploadCount(), before + 2);
    EXPECT_TRUE(SameColor(PixelAt({0, 0, 5}), Color::green()));
}

TEST_F(HeadlessFrame, CameraWithATargetTextureDrawsIntoIt) {
    Texture target(32, 32);
    Camera* offscreen = MakeCamera({0, 0, 0}, {}, "Offscreen");
    offscreen->SetTargetTexture(&target);
    offscreen->SetBackgroundColor(Color::black());
    MakeBox({0, 0, 5}, Color::red());
    Frame();
    EXPECT_TRUE(SameColor(target.GetPixel(16, 16), Lit(Color::red())));
    EXPECT_TRUE(SameColor(target.GetPixel(0, 0), Color::black()));
    EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(100, 150), Lit(Color::red()))) << "the screen camera still draws";
}

TEST_F(HeadlessFrame, SetResolutionResizesTheSurface) {
    Screen::SetResolution(120, 80);
    Frame();
    EXPECT_EQ(Screen::width(), 120);
    EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(119, 79), camera->backgroundColor()));
    // The new width is 120, so x 150 is out of range and the read gives a default Color32.
    EXPECT_EQ(RenderSystem::Get().ReadPixel(150, 10), Color32()) << "outside the surface";
}

TEST(RenderSystem, WithoutADisplayItFallsBackToOffScreen) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display, hence the look at the first character
    // after the null check.
    if ((display && *display) || (wayland && *wayland)) GTEST_SKIP() << "a display is available";
    auto& rs = RenderSystem::Get();
    ASSERT_TRUE(rs.Initialize({100, 100, false, "test", false}));
    EXPECT_TRUE(rs.isHeadless());
    rs.RenderFrame();
    rs.Shutdown();
    EXPECT_FALSE(rs.isInitialized());
}

// Needs the shared system to be closed, so a test that leaves it initialized would change what
// this one sees.
TEST(RenderSystem, ReadingBeforeInitialisingFailsCleanly) {
    CaptureLogSink log;
    auto& rs = RenderSystem::Get();
    EXPECT_EQ(rs.ReadPixel(0, 0), Color32());
    const testing_support::TempFolder temp{"knife-render-unready"};
    EXPECT_FALSE(rs.SaveScreenshot((temp / "never.png").string()));
    EXPECT_FALSE(std::filesystem::exists(temp / "never.png"));
    EXPECT_FALSE(log.entries().empty());
}

}  // namespace
}  // namespace engine
