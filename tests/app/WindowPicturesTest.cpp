// --screens: one picture per window name, when its open first completes; under the start-up
// splash only once the splash has gone, over it at once.
#include "app/WindowPictures.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/RenderSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/loading/SplashScreen.h"
#include "game/ui/windows/UIWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;

// Sets up a canvas and starts the pictures in a temporary folder. Siblings are drawn in the order
// they are made, so a test puts a window under or over the splash by making it before or after.
class WindowPicturesTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ASSERT_TRUE(engine::RenderSystem::Get().Initialize({60, 80, true, "test", true, false}));
        GameObject* root = GameObject::Create("UI");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        canvas = root->transform();
        ASSERT_TRUE(pictures.Start(temp / "screens"));
    }
    void TearDown() override {
        engine::RenderSystem::Get().Shutdown();
        TestWorld::TearDown();
    }
    // A closed window under the canvas, after those made before it.
    UIWindow* Window(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::RectTransform>()->SetParent(canvas, false);
        // Switched off before the window component is added, so nothing shows until the test calls
        // Open.
        go->SetActive(false);
        return go->AddComponent<UIWindow>();
    }
    SplashScreen* Splash() {
        GameObject* go = GameObject::Create("Splash");
        go->AddComponent<engine::RectTransform>()->SetParent(canvas, false);
        // Unlike a window, the splash object stays active from the start.
        return go->AddComponent<SplashScreen>();
    }
    bool Pictured(const std::string& name) const { return std::filesystem::is_regular_file(temp / "screens" / (name + ".png")); }
    // The order matters: a picture shows the frame just drawn, so AfterFrame has to follow Frame.
    void FrameAndPictures() {
        Frame();
        pictures.AfterFrame();
    }

    testing_support::TempFolder temp{"knife-window-pictures"};
    engine::Transform* canvas = nullptr;
    WindowPictures pictures;
};

TEST_F(WindowPicturesTest, EachWindowIsPicturedOnceAfterTheFrameItOpenedIn) {
    UIWindow* menu = Window("MainMenu");
    menu->Open();
    EXPECT_FALSE(Pictured("MainMenu")) << "taken before the frame was drawn";
    FrameAndPictures();
    EXPECT_TRUE(Pictured("MainMenu"));
    // Opening the same window again shows that a picture belongs to the name, not to each opening.
    menu->Close();
    menu->Open();
    FrameAndPictures();
    ASSERT_EQ(pictures.written().size(), 1u) << "a second open is not pictured again";
    EXPECT_EQ(pictures.written()[0], temp / "screens" / "MainMenu.png");
}

TEST_F(WindowPicturesTest, WindowsUnderTheSplashWaitForItAndThoseOverItDoNot) {
    UIWindow* map = Window("RoadMapScreen");
    SplashScreen* splash = Splash();
    const int holder = 0;
    // Only the address of the local is passed, as a mark of who holds the splash; its value plays
    // no part.
    splash->Open(&holder);  // held, as while the save loads
    UIWindow* consent = Window("ConsentWindow");  // drawn after the splash: over it
    map->Open();
    consent->Open();
    FrameAndPictures();
    EXPECT_TRUE(Pictured("ConsentWindow"));
    EXPECT_FALSE(Pictured("RoadMapScreen")) << "the splash covers it";
    // A second frame shows that the wait is not a fixed delay: the picture stays out for as long
    // as the splash is up.
    FrameAndPictures();
    EXPECT_FALSE(Pictured("RoadMapScreen"));
    splash->Close();
    FrameAndPictures();
    EXPECT_TRUE(Pictured("RoadMapScreen"));
}

// A window's object name and the file name, without extension, that it must give.
struct NameCase {
    const char* window;
    const char* file;
};

class WindowFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(WindowFileNames, AreTheWindowsNameWithoutTheTemplateCopyMark) {
    EXPECT_EQ(WindowPictures::FileNameOf(GetParam().window), GetParam().file);
}

// The mark is cut only if a name is left, so "(Clone)" alone stays whole. The slash and the colon
// become underscores, as in A_B_C, and an empty name falls back to Window, so that a file name
// always results.
INSTANTIATE_TEST_SUITE_P(Names, WindowFileNames,
                         testing::Values(NameCase{"CharacterSelectionScreen(Clone)", "CharacterSelectionScreen"},
                                         NameCase{"Settings", "Settings"}, NameCase{"A/B:C", "A_B_C"},
                                         NameCase{"(Clone)", "(Clone)"}, NameCase{"", "Window"}));

}  // namespace
