// The interface demonstration scene, drawn headless and played by scripted touches through the
// event system: each control reacts, and the picture shows it. Places and colours follow
// tools/make_ui_demo.py (canvas pixels from the top-left corner).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/services/video/VideoPlayerSystem.h"
#if __has_include("game/ui/graphics/UIGradient.h") && __has_include("game/ui/bars/AnimatedSlider.h")
// The bars and custom graphics panels (the generator writes them where these components exist).
#define UIDEMO_HAS_GRAPHICS 1
#include "game/ui/bars/AnimatedSlider.h"
#include "game/ui/bars/ImageColorCounter.h"
#endif
#include "game/ui/controls/HoldTimeEventTrigger.h"
#include "game/ui/loading/LoadingWindow.h"
#include "game/ui/tabs/TabsBar.h"
#include "game/ui/tweens/UIShakeTween.h"
#include "game/ui/video/UIVideoPlayer.h"
#include "game/ui/controls/TweenedToggle.h"
#include "game/ui/text/TextWithLinks.h"
#include "game/ui/text/TypeWritterTextEffect.h"
#include "game/ui/windows/UITweenWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Color32;
using engine::Vector2;

// Channels from 0 to 255 kept as ints, so differences can go below zero without wrapping.
struct Rgb {
    int r, g, b;
};
// The palette of the generated scene. A colour changed in the generator has to be changed here as
// well, or the pixel checks fail.
constexpr Rgb kSky{92, 158, 204};
constexpr Rgb kCream{255, 245, 219};
constexpr Rgb kRim{43, 36, 51};
constexpr Rgb kOrange{245, 140, 51};
constexpr Rgb kGreen{77, 199, 89};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kTrack{204, 194, 173};
constexpr Rgb kBlue{64, 140, 242};
// The same values as the rim, so a pixel check cannot tell ink from a rim; the place that is
// looked at has to settle it.
constexpr Rgb kInk{43, 36, 51};
constexpr Rgb kGrey{158, 153, 148};
constexpr Rgb kPurple{148, 92, 209};
constexpr Rgb kGold{250, 204, 51};
constexpr Rgb kRed{230, 64, 56};
constexpr Rgb kNight{41, 31, 66};

::testing::AssertionResult Near(Color32 c, Rgb want, int tolerance = 24) {
    // Each channel is judged by itself. Against the sky's 92, 158, 204 a pixel of 110, 150, 190
    // passes with differences of 18, 8 and 14, while 120, 158, 204 fails because red alone is 28
    // off. The result carries both colours, so a failed check prints them.
    if (std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
        std::abs(c.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b)
                                         << "), expected about (" << want.r << ", " << want.g << ", " << want.b << ")";
}

// A test acts through the scripted touches, lets frames pass so the event system and the tweens
// can answer, and then looks at components or at pixels. Pixels have to be read after a Draw,
// since frames alone do not promise a new picture. Positions are canvas pixels from the top-left,
// and Touch and At turn them into the directions that the input and the renderer count in.
class UiDemoSceneTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Assets::SetRoot(engine::Assets::DefaultRoot());
        ASSERT_TRUE(engine::Project::Get().Load());
        // The size must stay 540 by 960: Touch and At turn heights over with 960 and 959, and
        // every position in the tests is measured on that picture.
        ASSERT_TRUE(engine::RenderSystem::Get().Initialize({540, 960, true, "uidemo", false}));
        LoadDemo();
    }
    // Also called in the middle of a test to build the scene again under other screen conditions.
    // Component pointers taken before such a call belong to the old scene and must be fetched
    // again.
    void LoadDemo() {
        // Cleared first, so that a failed load leaves null and not a pointer into the scene before
        // it.
        canvas = nullptr;
        engine::Scene* scene = engine::SceneManager::LoadScene("UiDemo");
        ASSERT_NE(scene, nullptr);
        for (auto* root : scene->GetRootGameObjects())
            if (root->name() == "Canvas") canvas = root->transform();
        ASSERT_NE(canvas, nullptr);
        // Lets the start-up code and the layout run before a test measures or taps anything.
        Frames(10);
    }
    void TearDown() override {
        engine::RenderSystem::Get().Shutdown();
        engine::Project::Get().ResetToDefaults();
        TestWorld::TearDown();
    }

    // Canvas pixels from the top-left, as in the picture; touches count from the bottom-left.
    static Vector2 Touch(float x, float y) { return {x, 960.0f - y}; }
    // Rows run from 0 to 959, so the top row 0 becomes 959 and the bottom row 959 becomes 0. Touch
    // subtracts from 960 instead because it turns a position over, not a row index.
    static Color32 At(int x, int y) { return engine::RenderSystem::Get().ReadPixel(x, 959 - y); }
    // A frame drawn: the pixels read after it show this frame.
    static void Draw() {
        // The picture file is just a by-product of having the frame drawn; it goes with the
        // temporary folder at the end of this function.
        const testing_support::TempFolder temp{"knife-uidemo-shot"};
        ASSERT_TRUE(engine::RenderSystem::Get().SaveScreenshot((temp / "uidemo.png").string()));
    }

    // Some pixel of the box (left, top, width, height) is near the colour.
    static bool AnyNear(int left, int top, int width, int height, Rgb want) {
        // Right and bottom edges are left out: a box of 500, 282, 20, 14 covers x 500 to 519 and y
        // 282 to 295. The tolerance is 40 against Near's usual 24, as thin strokes and small
        // shapes blend with what lies behind them.
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                if (Near(At(x, y), want, 40)) return true;
        return false;
    }

    template <class T>
    T* Get(std::string_view path) {
        // The path starts below the canvas. A missing object or component is reported with EXPECT,
        // because the framework's ASSERT cannot be used in a function that returns a value. The
        // caller gets null and has to check it before use.
        engine::Transform* t = canvas->Find(path);
        EXPECT_NE(t, nullptr) << path << " (a scene older than the tree? python3 tools/make_ui_demo.py)";
        if (!t) return nullptr;
        T* c = t->gameObject()->GetComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return c;
    }

    void TapAt(float x, float y) {
        script.Next().Tap(Touch(x, y));
        // Plays the scripted tap through, so its effect can be checked as soon as this returns.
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
    EXPECT_TRUE(Near(At(80, 232), kCream)) << "the buttons panel";
    EXPECT_TRUE(Near(At(40, 146), kOrange)) << "the press button";
    EXPECT_TRUE(Near(At(150, 146), kBlue)) << "the engine's button";
    EXPECT_TRUE(Near(At(300, 146), kPurple)) << "the window's open button";
    EXPECT_TRUE(Near(At(40, 387), kGold)) << "the hold button";
    EXPECT_TRUE(Near(At(295, 315), kOrange)) << "the selected tab";
    EXPECT_TRUE(Near(At(300, 368), kBlue)) << "its page, opened at the start";
    EXPECT_TRUE(Near(At(40, 850), kGreen)) << "the load button";
    EXPECT_TRUE(Near(At(44, 304), kGreen)) << "the toggle's check";
    EXPECT_TRUE(Near(At(310, 486), kOrange)) << "the slider's fill";
    EXPECT_TRUE(Near(At(480, 486), kTrack)) << "the slider's track";
    EXPECT_TRUE(Near(At(300, 652), kBlue)) << "the list's first row";
}

TEST_F(UiDemoSceneTest, ThePanelsKeepClearOfANotchWhileTheWindowsCoverTheScreen) {
    Draw();
    // The same two points are read before and after the notch. They lie just inside the panel's
    // top and just below its bottom, so a panel that moves down must swap their colours.
    EXPECT_TRUE(Near(At(20, 90), kCream)) << "the first panel's top";
    EXPECT_TRUE(Near(At(20, 246), kSky)) << "below it";
    // The safe area is counted from the bottom-left: 900 of the 960 rows are kept, which leaves
    // out the top 60.
    engine::Screen::SetSafeArea({0, 0, 540, 900});  // a notch takes 60 pixels at the top
    // The scene is loaded anew so that its layout starts out with the new safe area.
    LoadDemo();
    Draw();
    EXPECT_TRUE(Near(At(20, 90), kSky)) << "above the moved panel";
    EXPECT_TRUE(Near(At(20, 246), kCream)) << "the panel, lower and a little shorter";
    // The button stood at 146 before, and 146 plus the notch's 60 gives 206.
    TapAt(352, 206);  // the open button where it is now
    Frames(30);
    EXPECT_TRUE(Get<UITweenWindow>("Popup")->IsOpened());
    Draw();
    // Row 20 lies within the 60 rows of the notch, where the panels may not go but a window's dim
    // must.
    EXPECT_FALSE(Near(At(20, 20), kSky)) << "the window's dim reaches into the notch";
}

TEST_F(UiDemoSceneTest, TheTweenedButtonShowsItsBadgeAndTheEngineButtonRunsItsHandler) {
    engine::Transform* done = canvas->Find("SafeArea/ButtonsPanel/Done");
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->gameObject()->activeSelf());
    TapAt(71, 146);  // Press: its click is wired in the scene to show the badge
    EXPECT_TRUE(done->gameObject()->activeSelf());
    Draw();
    EXPECT_TRUE(Near(At(40, 204), kGreen)) << "the badge";

    auto* button = Get<engine::Button>("SafeArea/ButtonsPanel/EngineButton");
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.Subscribe([&clicks] { ++clicks; });
    Frames(60);  // past the tweened button's pending click
    TapAt(197, 146);
    EXPECT_EQ(clicks, 1);
    // A tap on bare panel must leave the count at 1, so the handler answers to the button's own
    // area and not to taps in general.
    TapAt(80, 232);  // the panel beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDemoSceneTest, TheOpenButtonOpensTheTweenWindowAndItsCloseButtonClosesIt) {
    auto* window = Get<UITweenWindow>("Popup");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsOpened());
    TapAt(352, 146);
    EXPECT_TRUE(window->IsOpened());
    bool opened = false;
    // The window counts as opened from the tap on, while this promise is kept only once the
    // opening tween is over. That is why the flag is checked after the frames below.
    window->IfOpen().Then([&opened] { opened = true; });
    Frames(30);  // the open tween
    EXPECT_TRUE(opened);
    Draw();
    EXPECT_TRUE(Near(At(270, 400), kCream)) << "the window's panel";
    EXPECT_TRUE(Near(At(270, 555), kBlue)) << "its close button";
    EXPECT_FALSE(Near(At(270, 950), kSky)) << "the screen behind is dimmed";

    // Aimed at the open button, which now lies behind the dim. The window has to survive this tap
    // and still close properly afterwards.
    TapAt(352, 146);  // under the dim: the panels behind take no taps
    bool closed = false;
    window->IfClose().Then([&closed] { closed = true; });
    TapAt(270, 555);
    Frames(30);  // the close tween
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window->IsOpened());
    Draw();
    EXPECT_TRUE(Near(At(270, 950), kSky)) << "the dim is gone";
    EXPECT_TRUE(Near(At(300, 146), kPurple)) << "the open button shows again";
}

TEST_F(UiDemoSceneTest, TappingTheToggleHidesItsCheck) {
    auto* toggle = Get<engine::Toggle>("SafeArea/TogglesPanel/Toggle");
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(toggle->isOn());
    TapAt(120, 304);  // on the caption: the whole row is the toggle
    EXPECT_FALSE(toggle->isOn());
    Draw();
    // White and the panel's cream are 36 apart in blue, more than the tolerance of 24, so bare
    // panel would not pass for the empty box.
    EXPECT_TRUE(Near(At(44, 304), kWhite)) << "the empty box";
    TapAt(44, 304);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(UiDemoSceneTest, TheShakeButtonShakesAndComesBackToItsPlace) {
    auto* shake = Get<UIShakeTween>("SafeArea/ButtonsPanel/ShakeButton");
    ASSERT_NE(shake, nullptr);
    auto* rect = Get<engine::RectTransform>("SafeArea/ButtonsPanel/ShakeButton");
    Frames(60);  // the shake it plays at the start is over
    ASSERT_FALSE(shake->IsPlaying());
    // Measured only after the shake from the start has ended; a value taken during it would be a
    // shifted place, and the last check would compare with the wrong one.
    const Vector2 rest = rect->anchoredPosition();
    TapAt(197, 203);
    EXPECT_TRUE(shake->IsPlaying());
    Frames(5);
    // Shift and turn are added up because at a given frame either of them may be close to zero.
    EXPECT_GT((rect->anchoredPosition() - rest).magnitude() + std::abs(rect->localEulerAngles().z), 0.1f);
    Frames(60);
    EXPECT_FALSE(shake->IsPlaying());
    // However many shakes are played, the button must not drift, so it has to end where it rested.
    EXPECT_NEAR((rect->anchoredPosition() - rest).magnitude(), 0.0f, 1e-3f);
}

TEST_F(UiDemoSceneTest, TappingATabOpensItsPageAndClosesTheOther) {
    auto* page1 = Get<UIWindow>("SafeArea/TabsPanel/Page1");
    auto* page2 = Get<UIWindow>("SafeArea/TabsPanel/Page2");
    auto* bar = Get<TabsBar>("SafeArea/TabsPanel/Bar");
    ASSERT_TRUE(page1 && page2 && bar);
    EXPECT_TRUE(page1->IsOpened()) << "the start selects the first tab";
    TapAt(420, 305);
    Frames(30);  // the tabs' widths move on game time
    EXPECT_TRUE(page2->IsOpened());
    EXPECT_FALSE(page1->IsOpened());
    // Compared by address: the bar must hold the very tab button that was tapped.
    EXPECT_EQ(bar->CurrentTabButton(), Get<TabButton>("SafeArea/TabsPanel/Bar/Tab2"));
    Draw();
    EXPECT_TRUE(Near(At(300, 368), kPurple)) << "the second page";
    EXPECT_TRUE(Near(At(295, 315), kTrack)) << "the first tab no longer selected";
    EXPECT_TRUE(Near(At(360, 315), kOrange)) << "the second tab selected";
    // The badge is small and round, so a box is searched where a single pixel could hit its edge.
    EXPECT_TRUE(AnyNear(500, 282, 20, 14, kRed)) << "the third tab's badge";
}

TEST_F(UiDemoSceneTest, TheLoadButtonCoversTheScreenFillsTheBarAndUncoversIt) {
    auto* loading = Get<LoadingWindow>("Loading");
    auto* progress = Get<engine::Slider>("Loading/Content/Progress");
    ASSERT_TRUE(loading && progress);
    TapAt(88, 850);
    EXPECT_TRUE(loading->IsOpened());
    Frames(45);  // the cover has faded in and out again over the content
    Draw();
    EXPECT_TRUE(Near(At(270, 300), kNight)) << "the loading screen";
    Frames(30);
    // Read while the window is still working, some 75 frames after the tap, to see the bar on its
    // way and not only full at the end.
    EXPECT_GT(progress->value(), 0.5f) << "the bar fills";
    Frames(120);
    EXPECT_FALSE(loading->IsOpened());
    EXPECT_FLOAT_EQ(progress->value(), 1.0f);
    Draw();
    EXPECT_TRUE(Near(At(270, 950), kSky)) << "uncovered";
    // And the screen takes taps again.
    auto* toggle = Get<engine::Toggle>("SafeArea/TogglesPanel/Toggle");
    // The toggle lies under the area that was covered. If an invisible cover still caught touches,
    // it would stay on.
    TapAt(120, 304);
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiDemoSceneTest, TheVideoWindowPlaysTheGeneratedClipToItsEnd) {
    auto* window = Get<UIVideoPlayer>("Video");
    auto* picture = Get<engine::RawImage>("Video/Frame/Picture");
    ASSERT_TRUE(window && picture);
    VideoPlayerSystem videos;
    // The window must be handed over before the clip is asked for, as it is what the system shows
    // the clip in.
    videos.SetVideoProcessor(window);
    bool ended = false, failed = false;
    // Both outcomes are recorded, so a clip that failed cannot be mistaken for one that is merely
    // still playing.
    videos.PlayVideo("Sample").Then([&ended] { ended = true; }, [&failed](const engine::Error&) { failed = true; });
    EXPECT_TRUE(window->IsOpened());
    Frames(60);
    ASSERT_TRUE(window->videoPlayer->isPlaying());
    EXPECT_NE(picture->texture(), nullptr);
    Draw();
    EXPECT_TRUE(Near(At(270, 238), kRim)) << "the picture's frame";
    // The clip's own colours are not fixed here, so the check rules out what would show without
    // it. In a check that expects no match the wider tolerance of 40 is the stricter one.
    EXPECT_FALSE(Near(At(270, 480), kCream, 40)) << "the clip covers the panels";
    EXPECT_FALSE(Near(At(270, 480), kSky, 40));
    Frames(150);  // two seconds of clip, then the fade
    EXPECT_TRUE(ended);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << log.entries().front().message;
}

TEST_F(UiDemoSceneTest, ThePlayButtonPlaysTheClipInTheVideoWindow) {
    auto* window = Get<UIVideoPlayer>("Video");
    ASSERT_TRUE(window);
    // No player system is made in this test: the button has to reach the window through what the
    // scene itself has wired.
    TapAt(353, 850);
    EXPECT_TRUE(window->IsOpened());
    Frames(60);
    EXPECT_TRUE(window->videoPlayer->isPlaying());
    Frames(150);
    EXPECT_FALSE(window->IsOpened()) << "it closes at the clip's end";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(UiDemoSceneTest, TheSwitchFlipsToItsOtherLook) {
    auto* toggle = Get<TweenedToggle>("SafeArea/TogglesPanel/Switch");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->active);
    Draw();
    // The knob's left place, 33, is read while off and its right place, 72, while on. The left one
    // is then read again, since both looks showing at once would also put a green knob on the
    // right.
    EXPECT_TRUE(Near(At(33, 333), kGrey)) << "the off knob";
    TapAt(56, 344);
    Frames(20);  // the spring back
    EXPECT_TRUE(toggle->active);
    Draw();
    EXPECT_TRUE(Near(At(72, 333), kGreen)) << "the on knob";
    EXPECT_FALSE(Near(At(33, 333), kGrey)) << "no off knob";
}

TEST_F(UiDemoSceneTest, TheHoldButtonTriggersOnlyWhenHeld) {
    auto* hold = Get<HoldTimeEventTrigger>("SafeArea/TogglesPanel/HoldButton");
    ASSERT_NE(hold, nullptr);
    int triggered = 0;
    hold->TimerEnded.Subscribe([&triggered] { ++triggered; });
    TapAt(138, 387);
    Frames(60);
    EXPECT_EQ(triggered, 0) << "a tap is not a hold";
    // A touch that begins and is not ended, so the finger stays down through the frames that
    // follow.
    script.Next().TouchBegan(0, Touch(138, 387));
    // At sixty frames a second these are about 0.42 seconds, and with the next ten 0.58. The half
    // second of the trigger falls in between, which pins it from both sides.
    Frames(25);
    EXPECT_EQ(triggered, 0) << "not yet half a second";
    Frames(10);
    EXPECT_EQ(triggered, 1);
    // Lifting the finger after the trigger has fired must not fire it a second time.
    script.Next().TouchEnded(0, Touch(138, 387));
    Frames(3);
    EXPECT_EQ(triggered, 1);
}

TEST_F(UiDemoSceneTest, TappingTheLinkNamesItAndTypeRevealsTheTextLetterByLetter) {
    auto* links = Get<TextWithLinks>("SafeArea/TextPanel/Links");
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(links->Links().size(), 1u);
    ASSERT_FALSE(links->Links()[0].boxes.empty());
    std::string tapped;
    links->LinkClicked.Subscribe([&tapped](std::string name) { tapped = std::move(name); });
    // The box is in the text's own space. Transforming its centre gives screen pixels from the
    // bottom-left, which is what a touch needs, so this point must not go through Touch and be
    // turned over again.
    const engine::Rect box = links->Links()[0].boxes[0];
    const engine::Vector3 at = links->transform()->TransformPoint({box.center().x, box.center().y, 0});
    script.Next().Tap({at.x, at.y});
    Frames(3);
    EXPECT_EQ(tapped, "terms");
    // Emptied so that a click on the plain words would show; otherwise the old name would still
    // stand there.
    tapped.clear();
    TapAt(40, 472);  // the plain words
    EXPECT_EQ(tapped, "");

    auto* typed = Get<TypeWritterTextEffect>("SafeArea/TextPanel/Typed");
    ASSERT_NE(typed, nullptr);
    Frames(120);  // the run the screen starts with
    EXPECT_FALSE(typed->IsPlaying());
    Draw();
    EXPECT_TRUE(AnyNear(24, 516, 140, 60, kInk)) << "typed at the start";
    TapAt(216, 548);  // types it again from the first letter
    // Long enough for some letters and too short for all, so the count has to lie strictly between
    // none and the full text. Text shown in one go would fail.
    Frames(20);
    EXPECT_TRUE(typed->IsPlaying());
    EXPECT_GT(typed->DrawnLetters(), 0);
    EXPECT_LT(typed->DrawnLetters(), typed->LetterCount());
    Frames(120);
    EXPECT_FALSE(typed->IsPlaying());
    EXPECT_EQ(typed->DrawnLetters(), typed->LetterCount());
    Draw();
    EXPECT_TRUE(AnyNear(24, 516, 140, 60, kInk)) << "the typed letters";
}

TEST_F(UiDemoSceneTest, DraggingTheSliderHandleMovesItsFill) {
    auto* slider = Get<engine::Slider>("SafeArea/BarsPanel/Slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The handle moves 102 pixels for half the range, from 0.25 to 0.75, so the full way is 204
    // pixels, from x 300 to x 504. The tolerance of 0.03 is about 6 pixels of it.
    DragFrom({351, 486}, {453, 486});
    EXPECT_NEAR(slider->value(), 0.75f, 0.03f);
    Draw();
    // On that scale x 420 stands for about 0.59, beyond the old value of 0.25 and below the new
    // one. The next point, 490, stands for about 0.93 and must still be bare track.
    EXPECT_TRUE(Near(At(420, 486), kOrange)) << "the fill reaches past the old handle";
    EXPECT_TRUE(Near(At(490, 486), kTrack)) << "but not the end";
}

#ifdef UIDEMO_HAS_GRAPHICS
TEST_F(UiDemoSceneTest, TheHealthBarEasesToItsValueAndTheStarsCountByColour) {
    // Two components on one object: the animated one takes the target, and the plain slider shows
    // the value that is really drawn.
    auto* health = Get<AnimatedSlider>("SafeArea/BarsPanel/Health");
    auto* slider = Get<engine::Slider>("SafeArea/BarsPanel/Health");
    auto* stars = Get<ImageColorCounter>("SafeArea/BarsPanel/Stars");
    ASSERT_TRUE(health && slider && stars);
    Draw();
    // This point lies between 0.2 and 0.6 of the bar, so it is filled now and must be bare after
    // the value has dropped.
    EXPECT_TRUE(Near(At(400, 524), kRed)) << "the health bar at 0.6";
    EXPECT_TRUE(Near(At(500, 562), kGrey)) << "the last star, empty";
    health->SetValue(0.2f, 1.0f);
    // Early in the movement the value must lie strictly between 0.6 and 0.2. A jump would already
    // read 0.2 here and fail.
    Frames(5);
    EXPECT_LT(slider->value(), 0.6f);
    EXPECT_GT(slider->value(), 0.2f) << "it eases, not jumps";
    Frames(60);
    EXPECT_NEAR(slider->value(), 0.2f, 1e-3f);
    stars->SetCount(5);
    Frames(2);
    Draw();
    EXPECT_TRUE(Near(At(400, 524), kTrack)) << "the bar emptied past 0.2";
    EXPECT_TRUE(Near(At(500, 562), kGold)) << "every star counted";
}

TEST_F(UiDemoSceneTest, TheGraphicsPanelDrawsItsEffectsAndShapes) {
    Draw();
    EXPECT_TRUE(AnyNear(24, 640, 120, 44, kRim)) << "the outline round the white letters";
    EXPECT_TRUE(AnyNear(24, 640, 120, 44, kWhite)) << "the letters";
    EXPECT_TRUE(Near(At(160, 662), kRed, 40)) << "the gradient's start";
    EXPECT_TRUE(Near(At(240, 662), kGold, 40)) << "the gradient's end";
    EXPECT_TRUE(Near(At(56, 724), kBlue)) << "the disc";
    EXPECT_TRUE(Near(At(30, 698), kCream)) << "outside the disc";
    // The ring is looked at in its middle, where the panel must show through; the ring itself is
    // thin and is searched for in a box.
    EXPECT_TRUE(Near(At(124, 724), kCream)) << "the ring's hole";
    EXPECT_TRUE(AnyNear(96, 696, 56, 56, kPurple)) << "the ring";
    // The spaced letters reach wider than the same word set tight would.
    int left = 999, right = -1;
    for (int x = 160; x < 256; ++x)
        for (int y = 712; y < 736; ++y)
            if (Near(At(x, y), kInk, 40)) {
                // Keeps the outermost inked columns over all the rows. Ink at x 170 and x 240, for
                // example, gives a width of 70.
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(right - left, 62) << "letters set apart";
}
#endif

TEST_F(UiDemoSceneTest, DraggingTheListScrollsItsRows) {
    auto* content = Get<engine::RectTransform>("SafeArea/ScrollPanel/List/Inset/Viewport/Content");
    ASSERT_NE(content, nullptr);
    const float before = content->anchoredPosition().y;
    // The finger goes up by 80 pixels, and the content has to follow by more than 60. The
    // difference leaves room for the distance a touch covers before it counts as a drag.
    DragFrom({400, 740}, {400, 660});
    Frames(30);  // the throw settles
    EXPECT_GT(content->anchoredPosition().y, before + 60.0f);
    Draw();
    // The point where the first row was seen when the scene loaded, so the picture has to move
    // along with the anchored position.
    EXPECT_FALSE(Near(At(300, 652), kBlue)) << "the first row has scrolled out of the view";
}

}  // namespace
