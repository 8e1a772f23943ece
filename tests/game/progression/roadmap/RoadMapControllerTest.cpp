// RoadMapController: levels bound to buttons in z order, the camera on the level played last,
// the glide on after a fresh completion, and a clicked button relayed as the chosen level.
#include "game/progression/roadmap/RoadMapController.h"

#include <gtest/gtest.h>

#include "engine/runtime/SceneManager.h"
#include "tests/game/progression/roadmap/RoadMapTestScene.h"

namespace roadmap_test {
namespace {

class RoadMapControllerTest : public RoadMapTest {};

TEST_F(RoadMapControllerTest, ButtonsAndLevelsOfDifferentCounts) {
    struct Case {
        int levels, buttons;
    };
    // Covers more buttons than levels, more levels than buttons, and either or both missing. With
    // 12 levels and 15 buttons the last three buttons are hidden; with 15 levels and 12 buttons
    // the last three levels have no button.
    for (Case c : {Case{12, 15}, Case{15, 12}, Case{0, 4}, Case{5, 0}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, " + std::to_string(c.buttons) + " buttons");
        // The test framework calls SetUp once for the whole test, so each case tears down the
        // previous scene and builds its own. The framework's own TearDown then handles the last
        // one.
        TearDown();
        SetUp();
        Build(c.buttons);
        LevelsData* levels = MakeSet(c.levels, c.levels > 2 ? 2 : 0);
        const float cameraBefore = CameraZ();
        controller->Init(levels);
        const int shown = std::min(c.levels, c.buttons);
        ASSERT_EQ(static_cast<int>(controller->LevelsButtons().size()), c.buttons);
        for (int i = 0; i < c.buttons; ++i) {
            RoadMapButton* button = controller->GetLevelButton(i);
            EXPECT_EQ(button, MadeButton(i)) << "button " << i << " by z";
            EXPECT_EQ(button->gameObject()->activeSelf(), i < shown) << "button " << i;
            if (i < shown) {
                EXPECT_EQ(button->GetLevelData(), &levels->data[static_cast<size_t>(i)]);
                EXPECT_EQ(button->levelIndexLabel->text(), std::to_string(i + 1));
            }
        }
        for (int i = shown; i < c.levels; ++i)
            EXPECT_EQ(controller->GetLevelButton(&levels->data[static_cast<size_t>(i)]), nullptr)
                << "level " << i;
        if (shown == 0) {
            EXPECT_EQ(CameraZ(), cameraBefore) << "nothing to focus on";
            // With no bound button there is no target, so both moves must return without starting
            // a glide.
            controller->MoveToNextLevel();
            controller->MoveToLevel(0, true, 1.0f);
            EXPECT_FALSE(controller->IsGliding());
        }
        // An index just outside either end gives null instead of reading beyond the list.
        EXPECT_EQ(controller->GetLevelButton(-1), nullptr);
        EXPECT_EQ(controller->GetLevelButton(c.buttons), nullptr);
    }
}

TEST_F(RoadMapControllerTest, InitMakesTheRoadMapSceneActiveAndMarksTheNextLevel) {
    Build(6);
    // Levels 0 and 1 are completed, which opens level 2 as the next to play; level 3 stays locked.
    LevelsData* levels = MakeSet(6, 2);
    controller->Init(levels);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), controller->gameObject()->scene());
    EXPECT_TRUE(controls->IsActive);
    Frame();
    EXPECT_TRUE(MadeButton(0)->IsActive());
    EXPECT_TRUE(MadeButton(2)->IsActive()) << "unlocked by level 1";
    EXPECT_FALSE(MadeButton(3)->IsActive());
    EXPECT_FALSE(MadeButton(3)->activeObject->activeSelf());
    EXPECT_TRUE(MadeButton(3)->disabledObject->activeSelf());
    EXPECT_EQ(MadeButton(2)->activeButtonColorizer->MultColor(), selected) << "the level to play next";
    EXPECT_EQ(MadeButton(1)->activeButtonColorizer->MultColor(), normal);
    EXPECT_EQ(highlight->transform()->position(), MadeButton(2)->transform()->position());
    EXPECT_FALSE(press->activeSelf());
    EXPECT_FLOAT_EQ(CameraZ(), ButtonZ(2) - kFocus) << "no level played yet: the camera is on the next one";
}

TEST_F(RoadMapControllerTest, AFreshCompletionGlidesOnToTheNextLevelAfterHalfASecond) {
    Build(8);
    // Four levels are completed and the fourth, at index 3, was played last. The next one is index
    // 4, directly after it, which is the condition for the glide.
    LevelsData* levels = MakeSet(8, 4);
    levels->SetLastLevel(&levels->data[3]);
    controller->Init(levels);
    EXPECT_FLOAT_EQ(CameraZ(), ButtonZ(3) - kFocus) << "on button 4, the level played last";
    EXPECT_EQ(MadeButton(4)->activeButtonColorizer->MultColor(), selected);
    Seconds(0.4f);
    EXPECT_NEAR(CameraZ(), ButtonZ(3) - kFocus, 1e-3f) << "still waiting";
    // The glide counts as running during its half-second wait as well, before the camera has
    // moved.
    EXPECT_TRUE(controller->IsGliding());
    // 0.4 and 1.2 make 1.6 seconds, just past the 0.5 of waiting and the 1.0 of gliding.
    Seconds(1.2f);
    EXPECT_FALSE(controller->IsGliding()) << "a glide of speed 1 lasts a second";
    // The glide moves the target, which is now exactly in place. The camera follows it with a lag,
    // so its own position is checked two seconds later and with a tolerance.
    EXPECT_FLOAT_EQ(controls->targetCameraZPos, ButtonZ(4) - kFocus);
    Seconds(2.0f);
    EXPECT_NEAR(CameraZ(), ButtonZ(4) - kFocus, 0.05f) << "the camera eased onto button 5";
}

TEST_F(RoadMapControllerTest, NoGlideWhenTheLevelPlayedLastIsNotTheOneJustBeforeTheNext) {
    struct Case {
        const char* name;
        int completed, last, selectedButton;
    };
    // In the first case level 4 is next but level 1 was played last, so the two are not
    // neighbours. In the second case no open level is left, and the mark goes to the last button.
    for (Case c : {Case{"an older level replayed", 4, 1, 4}, Case{"every level completed", 6, 5, 5}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build(6);
        LevelsData* levels = MakeSet(6, c.completed);
        levels->SetLastLevel(&levels->data[static_cast<size_t>(c.last)]);
        controller->Init(levels);
        EXPECT_FALSE(controller->IsGliding());
        Seconds(2.0f);
        EXPECT_NEAR(CameraZ(), ButtonZ(c.last) - kFocus, 1e-3f)
            << "the camera stays on the level played last";
        EXPECT_EQ(MadeButton(c.selectedButton)->activeButtonColorizer->MultColor(), selected);
    }
}

TEST_F(RoadMapControllerTest, ATouchDuringAGlideStopsIt) {
    Build(8);
    LevelsData* levels = MakeSet(8, 4);
    levels->SetLastLevel(&levels->data[3]);
    controller->Init(levels);
    // Half a second of waiting and 0.3 of gliding, so the touch arrives while the target is still
    // on its way.
    Seconds(0.8f);
    ASSERT_TRUE(controller->IsGliding());
    // Read before the touch; had the glide gone on, the target would have moved further in the
    // half second that follows.
    const float target = controls->targetCameraZPos;
    script.Next().TouchBegan(0, {270, 300});
    Frame();
    EXPECT_FALSE(controller->IsGliding());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(controls->targetCameraZPos, target) << "the target stands where the glide left it";
}

TEST_F(RoadMapControllerTest, TurningTheControlsOffStopsTheGlideAndFreezesTheCamera) {
    Build(8);
    LevelsData* levels = MakeSet(8, 4);
    levels->SetLastLevel(&levels->data[3]);
    controller->Init(levels);
    // 0.2 seconds into the movement, after the half-second wait.
    Seconds(0.7f);
    controller->SetControlsActive(false);
    EXPECT_FALSE(controller->IsGliding());
    const float frozen = CameraZ();
    // Asks for a new focus while the controls are off. The camera must not follow it, so the
    // freeze covers later requests as well as the stopped glide.
    controls->FocusTo(ButtonZ(7), false);
    Seconds(1.0f);
    EXPECT_EQ(CameraZ(), frozen);
}

TEST_F(RoadMapControllerTest, MoveToLevelGlidesAtItsSpeedAndHighlights) {
    Build(6);
    controller->Init(MakeSet(6));
    controller->MoveToLevel(5, true, 2.0f);
    // Half of the pulse, which at speed 2 lasts half a second, so the added colour is near its
    // top.
    Seconds(0.25f);
    EXPECT_GT(MadeButton(5)->activeButtonColorizer->AddColor().a, 0.5f) << "at the top of its one pulse";
    // 0.25 and 0.35 make 0.6 seconds, enough for the half-second glide only because a requested
    // move has no waiting time before it.
    Seconds(0.35f);
    EXPECT_FALSE(controller->IsGliding()) << "speed 2 takes half a second";
    EXPECT_FLOAT_EQ(controls->targetCameraZPos, ButtonZ(5) - kFocus);
    EXPECT_EQ(MadeButton(5)->activeButtonColorizer->AddColor(), engine::Color(0, 0, 0, 0));
}

TEST_F(RoadMapControllerTest, AClickedButtonIsPressedMarkedAndRelayed) {
    Build(4);
    // With two levels completed, buttons 0 to 2 are open and button 3 is locked.
    LevelsData* levels = MakeSet(4, 2);
    controller->Init(levels);
    std::vector<LevelData*> chosen;
    controller->LevelSelected.Subscribe([&](LevelData* level) { chosen.push_back(level); });
    MadeButton(1)->OnPointerClick();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], &levels->data[1]);
    EXPECT_TRUE(MadeButton(1)->IsPressed());
    EXPECT_FALSE(MadeButton(0)->IsPressed());
    EXPECT_TRUE(press->activeSelf());
    EXPECT_EQ(press->transform()->position(), MadeButton(1)->transform()->position());
    MadeButton(3)->OnPointerClick();
    EXPECT_EQ(chosen.size(), 1u) << "a locked button ignores clicks";
    // Releases the button and hides the press marker together, since the marker stands on the
    // pressed button.
    controller->UnpressAllButtons();
    EXPECT_FALSE(MadeButton(1)->IsPressed());
    EXPECT_FALSE(press->activeSelf());
}

TEST_F(RoadMapControllerTest, FindNextLevelButtonSkipsPastACompletedLevel) {
    Build(3);
    // Four levels on three buttons: the last level has no button of its own.
    LevelsData* levels = MakeSet(4, 3);
    controller->Init(levels);
    RoadMapButton* button = nullptr;
    EXPECT_TRUE(controller->FindNextLevelButton(&levels->data[0], button));
    EXPECT_EQ(button, MadeButton(1));
    // The level after this one has no button, so the search stays on the last button in the list
    // and still succeeds.
    EXPECT_TRUE(controller->FindNextLevelButton(&levels->data[2], button));
    EXPECT_EQ(button, MadeButton(2)) << "kept in the list";
    // The search starts from the given level's button. Without one it fails, and the button found
    // by the call before is replaced by null.
    EXPECT_FALSE(controller->FindNextLevelButton(&levels->data[3], button)) << "level 4 has no button";
    EXPECT_EQ(button, nullptr);
}

TEST_F(RoadMapControllerTest, ViewPointsFollowTheBend) {
    Build(3);
    controller->Init(MakeSet(3));
    engine::WorldBend bend;
    bend.enabled = true;
    bend.curvature = {0, -0.01f};
    camera->SetBend(bend);
    // A distant point, because the bend shifts a point more the farther away it is.
    const Vector3 far{0, 0, 60};
    const Vector3 v = camera->BentWorldToViewportPoint(far);
    EXPECT_NEAR(controller->WorldPointToViewPoint(far).x, v.x, 1e-5f);
    EXPECT_NEAR(controller->WorldPointToViewPoint(far).y, v.y, 1e-5f);
    // Shows that the bend really lowers the point here. Otherwise the two checks above would also
    // pass for a controller that used the plain projection.
    EXPECT_LT(v.y, camera->WorldToViewportPoint(far).y);
}

}  // namespace
}  // namespace roadmap_test

namespace roadmap_test {
namespace {

TEST_F(RoadMapControllerTest, BindingTheRoadMapAgainRelaysEachClickOnce) {
    Build(3);
    LevelsData* levels = MakeSet(3);
    controller->Init(levels);
    // Binds the same buttons a second time. If the first binding's click handlers stayed in place
    // beside the new ones, a single click would be relayed twice.
    controller->Init(levels);
    int chosen = 0;
    controller->LevelSelected.Subscribe([&](LevelData*) { ++chosen; });
    MadeButton(0)->OnPointerClick();
    EXPECT_EQ(chosen, 1);
}

}  // namespace
}  // namespace roadmap_test
