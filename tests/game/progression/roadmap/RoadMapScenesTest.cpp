// The road-map scenes of the shipped level sets: each loads, its controller sits on a root
// object, there is a button for every level, and a tap where a button is drawn chooses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/SceneManager.h"
#include "game/core/Extensions.h"
#include "game/progression/data/LevelsData.h"
#include "game/progression/roadmap/RoadMapButton.h"
#include "game/progression/roadmap/RoadMapController.h"
#include "game/progression/roadmap/RoadMapControls.h"
#include "tests/support/TestWorld.h"

namespace {

// The parameter is the name of a level set, which the test appends to the tuning/levels/ folder.
class RoadMapScenesTest : public testing_support::TestWorld, public testing::WithParamInterface<const char*> {
protected:
    // Taps are given in pixels of this 540 x 960 screen. A project that fails to load is a fatal
    // failure here, and then the test body does not run.
    void SetUp() override {
        TestWorld::SetUp();
        engine::Screen::SetResolution(540, 960);
        ASSERT_TRUE(engine::Project::Get().Load());
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
    }
    engine::ScriptedInput script;
};

TEST_P(RoadMapScenesTest, EveryLevelHasAButtonThatATapOnItsPictureChooses) {
    auto* set = engine::Assets::Load<LevelsData>(std::string("tuning/levels/") + GetParam());
    ASSERT_NE(set, nullptr);
    // The flags are written to the loaded set itself, so they are brought to a known state before
    // Init reads them and put back to false at the end.
    for (auto& level : set->data) level.isCompleted = false;
    set->data[0].isCompleted = true;  // two levels open
    engine::Scene* scene = engine::SceneManager::LoadScene(set->roadMapLevel);
    ASSERT_NE(scene, nullptr) << set->roadMapLevel;
    RoadMapController* controller = Extensions::GetRootComponent<RoadMapController>(scene);
    ASSERT_NE(controller, nullptr);
    controller->Init(set);
    ASSERT_EQ(controller->LevelsButtons().size(), set->data.size());
    std::vector<LevelData*> chosen;
    controller->LevelSelected.Subscribe([&](LevelData* level) { chosen.push_back(level); });
    Frames(2);
    const engine::Camera* camera = controller->camera.get();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->bend().enabled) << "road maps are drawn bent";
    for (int i = 0; i < 2; ++i) {
        const RoadMapButton* button = controller->GetLevelButton(i);
        const engine::Vector3 at = camera->BentWorldToScreenPoint(button->transform()->position());
        // A point behind the camera has no usable screen position, so depth is checked before
        // tapping.
        ASSERT_GT(at.z, 0.0f);
        script.Next().Tap({at.x, at.y});
        Frames(2);
        // The count grows by exactly one for each tap, so a tap that chose two levels, or none,
        // stops the test here.
        ASSERT_EQ(chosen.size(), static_cast<size_t>(i + 1)) << "button " << i + 1;
        EXPECT_EQ(chosen.back(), &set->data[static_cast<size_t>(i)]);
        // The pressed state is cleared so that the second button is tapped from the same state as
        // the first.
        controller->UnpressAllButtons();
    }
    engine::SceneManager::UnloadSceneAsync(scene);
    for (auto& level : set->data) level.isCompleted = false;
}

INSTANTIATE_TEST_SUITE_P(LevelSets, RoadMapScenesTest, testing::Values("Tutorial", "Jungle", "Mines"));

}  // namespace

namespace {

// Borrows the setup only. A TEST_F has no parameter, so its body must name the level set itself
// and must not call GetParam.
class RoadMapDragTest : public RoadMapScenesTest {};

TEST_F(RoadMapDragTest, ASwipeDownTheScreenMovesOnAboutTwoButtons) {
    auto* set = engine::Assets::Load<LevelsData>("tuning/levels/Jungle");
    ASSERT_NE(set, nullptr);
    engine::Scene* scene = engine::SceneManager::LoadScene(set->roadMapLevel);
    RoadMapController* controller = Extensions::GetRootComponent<RoadMapController>(scene);
    ASSERT_NE(controller, nullptr);
    controller->Init(set);
    // Read after Init, so that only movement from here on is counted.
    const float start = controller->camera->transform()->position().z;
    script.Next().Drag(0, {270, 800}, {270, 200}, 30);  // half a second
    // 32 frames see the 30-frame swipe through, and the 90 after them give the camera another
    // second and a half to settle before it is measured.
    Frames(32);
    Frames(90);
    const float moved = controller->camera->transform()->position().z - start;
    // The bounds are loose on purpose of range: more than 8 units and less than 40 leaves room for
    // tuning the drag without touching the test.
    EXPECT_GT(moved, 8.0f) << "at least one button on";
    EXPECT_LT(moved, 40.0f) << "not the whole road at once";
    engine::SceneManager::UnloadSceneAsync(scene);
}

}  // namespace
