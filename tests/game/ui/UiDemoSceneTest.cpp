// The interface demonstration scene, drawn headless and played by scripted touches through the
// event system: each control reacts, and the picture shows it. Places and colours follow
// tools/make_ui_demo.py (canvas pixels from the top-left corner).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/RenderSystem.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color32;
using engine::Vector2;

struct Rgb {
    int r, g, b;
};
constexpr Rgb kSky{92, 158, 204};
constexpr Rgb kCream{255, 245, 219};
constexpr Rgb kRim{43, 36, 51};
constexpr Rgb kOrange{245, 140, 51};
constexpr Rgb kGreen{77, 199, 89};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kTrack{204, 194, 173};
constexpr Rgb kBlue{64, 140, 242};

::testing::AssertionResult Near(Color32 c, Rgb want, int tolerance = 24) {
    if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
        std::abs(c.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b)
                                         << "), expected about (" << want.r << ", " << want.g << ", " << want.b << ")";
}

class UiDemoSceneTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Assets::SetRoot(engine::Assets::DefaultRoot());
        ASSERT_TRUE(engine::Project::Get().Load());
        ASSERT_TRUE(engine::RenderSystem::Get().Initialize({540, 960, true, "uidemo", false}));
        engine::Scene* scene = engine::SceneManager::LoadScene("UiDemo");
        ASSERT_NE(scene, nullptr);
        for (auto* root : scene->GetRootGameObjects())
            if (root->name() == "Canvas") canvas = root->transform();
        ASSERT_NE(canvas, nullptr);
        Frames(10);
    }
    void TearDown() override {
        engine::RenderSystem::Get().Shutdown();
        engine::Project::Get().ResetToDefaults();
        TestWorld::TearDown();
    }

    // Canvas pixels from the top-left, as in the picture; touches count from the bottom-left.
    static Vector2 Touch(float x, float y) { return {x, 960.0f - y}; }
    static Color32 At(int x, int y) { return engine::RenderSystem::Get().ReadPixel(x, 959 - y); }
    // A frame drawn: the pixels read after it show this frame.
    static void Draw() {
        const testing_support::TempFolder temp{"knife-uidemo-shot"};
        ASSERT_TRUE(engine::RenderSystem::Get().SaveScreenshot((temp / "uidemo.png").string()));
    }

    template <class T>
    T* Get(std::string_view path) {
        engine::Transform* t = canvas->Find(path);
        EXPECT_NE(t, nullptr) << path;
        if (!t) return nullptr;
        T* c = t->gameObject()->GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return c;
    }

    void TapAt(float x, float y) {
        script.Next().Tap(Touch(x, y));
        Frames(3);
    }
    void DragFrom(Vector2 from, Vector2 to, int frames = 8) {
        script.Next().Drag(0, Touch(from.x, from.y), Touch(to.x, to.y), frames);
        Frames(frames + 12);  // past the pressed tint's fade
    }

    engine::Transform* canvas = nullptr;
    engine::ScriptedInput script;
};

TEST_F(UiDemoSceneTest, LoadsCleanAndShowsItsPanels) {
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.entries().front().message;
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "")) << log.entries().front().message;
    Draw();
    EXPECT_TRUE(Near(At(270, 950), kSky)) << "background below the panels";
    EXPECT_TRUE(Near(At(13, 150), kRim)) << "the buttons panel's rim";
    EXPECT_TRUE(Near(At(200, 220), kCream)) << "the buttons panel";
    EXPECT_TRUE(Near(At(40, 146), kOrange)) << "the press button";
    EXPECT_TRUE(Near(At(48, 320), kGreen)) << "the toggle's check";
    EXPECT_TRUE(Near(At(310, 494), kOrange)) << "the slider's fill";
    EXPECT_TRUE(Near(At(480, 494), kTrack)) << "the slider's track";
    EXPECT_TRUE(Near(At(300, 652), kBlue)) << "the list's first row";
}

TEST_F(UiDemoSceneTest, TappingTheButtonRunsItsHandler) {
    auto* button = Get<engine::Button>("ButtonsPanel/PressButton");
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });
    TapAt(88, 146);
    EXPECT_EQ(clicks, 1);
    TapAt(200, 220);  // the panel beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDemoSceneTest, TappingTheToggleHidesItsCheck) {
    auto* toggle = Get<engine::Toggle>("TogglesPanel/Toggle");
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->isOn());
    TapAt(120, 320);  // on the caption: the whole row is the toggle
    EXPECT_FALSE(toggle->isOn());
    Draw();
    EXPECT_TRUE(Near(At(48, 320), kWhite)) << "the empty box";
    TapAt(48, 320);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(UiDemoSceneTest, DraggingTheSliderHandleMovesItsFill) {
    auto* slider = Get<engine::Slider>("BarsPanel/Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    DragFrom({351, 494}, {453, 494});
    EXPECT_NEAR(slider->value(), 0.75f, 0.03f);
    Draw();
    EXPECT_TRUE(Near(At(420, 494), kOrange)) << "the fill reaches past the old handle";
    EXPECT_TRUE(Near(At(490, 494), kTrack)) << "but not the end";
}

TEST_F(UiDemoSceneTest, DraggingTheListScrollsItsRows) {
    auto* content = Get<engine::RectTransform>("ScrollPanel/List/Inset/Viewport/Content");
    ASSERT_NE(content, nullptr);
    const float before = content->anchoredPosition().y;
    DragFrom({400, 740}, {400, 660});
    Frames(30);  // the throw settles
    EXPECT_GT(content->anchoredPosition().y, before + 60.0f);
    Draw();
    EXPECT_FALSE(Near(At(300, 652), kBlue)) << "the first row has scrolled out of the view";
}

}  // namespace
