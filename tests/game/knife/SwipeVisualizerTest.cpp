// The swipe display: markers between the two ends clear of the gaps, the pooled display of a
// required swipe with its colours, camera shake, hint and single subscription, and the back key.
#include "game/knife/SwipeVisualizer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundIds.h"
#include "game/core/PoolManager.h"
#include "game/core/ScriptableResource.h"
#include "game/knife/BaseInputSystem.h"
#include "game/knife/InputKeyClicker.h"
#include "game/knife/PlayerKnifePositionFollower.h"
#include "game/knife/SwipeRestrictionVisualizer.h"
#include "game/knife/CameraController.h"
#include "game/knife/KnifeController.h"
#include "game/ui/UIController.h"
#include "game/ui/controls/BaseEventButton.h"
#include "game/ui/effects/MultipleGraphicsColor.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

// An input source whose required swipe is met when the test says so.
class RestrictedInput : public BaseInputSystem {
public:
    bool satisfied = false;
    // Ignores both points, so the coordinates a test raises with InputProgress have no bearing on
    // whether the swipe matches; only the flag does.
    bool InputRestrictionSatisfied(engine::Vector2, engine::Vector2) override { return satisfied; }
    static void Reflect(engine::TypeBuilder<RestrictedInput>& t) { t.Base<BaseInputSystem>(); }
};
REFLECT_TYPE(RestrictedInput);

namespace {

using engine::Vector2;
using engine::Vector3;

// Counts the posts of one sound since the record was last cleared. The record is static, so SetUp
// clears it, and a test that runs several passes has to clear it between them.
int Posted(uint32_t id) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::Record())
        if (call.kind == engine::AudioCallKind::PostEvent && call.id == id) ++n;
    return n;
}

class SwipeVisualizerTest : public testing_support::TestWorld {
protected:
    // Services are registered before the swipe object becomes active, so they can be found when
    // its components wake. Objects are built inactive and switched on at the end, which lets
    // fields and registrations be in place first.
    void SetUp() override {
        TestWorld::SetUp();
        engine::AudioEngine::ClearRecord();
        // The asset root is global; the old one is kept here and put back in TearDown.
        previous = engine::Assets::root();
        // The smallest template the display needs: the helper reference resolves to the child
        // whose id is "hint", the delay is half a second, and the success colour is plain green so
        // that it differs clearly from white.
        root.Write("templates/Restriction.json",
                   R"({"name": "Restriction", "components": [{"type": "SwipeRestrictionVisualizer",)"
                   R"( "helper": {"ref": "hint"}, "helperDelay": 0.5, "successColor": [0, 1, 0, 1]}],)"
                   R"( "children": [{"name": "Hint", "id": "hint"}]})");
        engine::Assets::SetRoot(root.path());
        // Drops what was loaded under the former root, so the template comes from this test's
        // folder.
        engine::Assets::Clear();
        resource.path = "templates/Restriction";

        auto* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0, 0, -20});
        camera = cameraObject->AddComponent<engine::Camera>();
        auto* services = engine::GameObject::Create("Services");
        services->SetActive(false);
        input = services->AddComponent<RestrictedInput>();
        ui = services->AddComponent<UIController>();
        // The test input is registered under its base type, which is how code that knows only
        // BaseInputSystem asks for it. The one UIController is registered twice, as itself and as
        // the point converter.
        DIContainerTestAccess::RegisterAs<BaseInputSystem>(input);
        DIContainerTestAccess::RegisterAs<UIController>(ui);
        DIContainerTestAccess::RegisterAs<IWorldToUIPoint>(ui);
        services->SetActive(true);
        // The interface root projects through the game camera; this screen-space display has no
        // interface camera of its own, so a UI point is the screen point.
        auto* rig = engine::GameObject::Create("Rig");
        // This object stays inactive: it only carries the camera reference that the interface root
        // reads.
        rig->SetActive(false);
        auto* cameraController = rig->AddComponent<CameraController>();
        cameraController->camera = engine::Ref<engine::Camera>(camera);
        ui->gameCamera = engine::Ref<CameraController>(cameraController);

        auto* go = engine::GameObject::Create("Swipe");
        go->SetActive(false);
        visualizer = go->AddComponent<SwipeVisualizer>();
        // The two ends get different depths, neither of them zero, so a test can see that moving a
        // marker leaves its z alone.
        visualizer->startPoint = Rect("Start", 5.0f);
        visualizer->endPoint = Rect("End", 7.0f);
        // Three dots give the fractions 0, 1/2 and 1 along the run, so both ends and the middle
        // are checked.
        for (int i = 0; i < 3; ++i) visualizer->points.emplace_back(Rect("Dot"));
        // The gaps differ, so swapping them would move the dots. Together they take 30 units, the
        // length below which no dot is visible.
        visualizer->startOffset = 10.0f;
        visualizer->endOffset = 20.0f;
        visualizer->restrictionVisualizerPrefab = &resource;
        go->SetActive(true);
    }
    void TearDown() override {
        // Let go of the temporary folder while it still exists; it is a member and outlives this
        // call.
        engine::Assets::SetRoot(previous);
        engine::Assets::Clear();
        TestWorld::TearDown();
    }
    static engine::RectTransform* Rect(const char* name, float z = 0.0f) {
        auto* rect = engine::EnsureRectTransform(engine::GameObject::Create(name));
        rect->SetPosition({0, 0, z});
        return rect;
    }
    // Projects a point on the z = 0 plane and drops the depth. Since a UI point equals a screen
    // point here, the result can be compared with marker positions directly.
    Vector2 ScreenOf(Vector2 world) const {
        const Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // Null while no required swipe is shown, so a caller has to raise InputRestrictionEnabled
    // first.
    SwipeRestrictionVisualizer* Restriction() const { return visualizer->RestrictionVisualizer(); }
    // A colouriser over one image, put on the shown display, and that image.
    engine::Image* WatchColour() {
        auto* look = engine::GameObject::Create("Look");
        auto* image = look->AddComponent<engine::Image>();
        auto* colorizer = look->AddComponent<MultipleGraphicsColor>();
        colorizer->graphics.emplace_back(image);
        // The template has no colouriser, so one is attached to the live display. This has to come
        // after the display is shown and before the event whose colour is checked.
        Restriction()->colorizer = colorizer;
        return image;
    }

    std::filesystem::path previous;
    testing_support::TempFolder root{"swipe-visualizer-test"};
    ScriptableResource resource;
    engine::Camera* camera = nullptr;
    RestrictedInput* input = nullptr;
    UIController* ui = nullptr;
    SwipeVisualizer* visualizer = nullptr;
};

TEST_F(SwipeVisualizerTest, MarkersRunBetweenTheGapsAndKeepTheirDepth) {
    input->InputStarted.Raise({0, 0}, {0, 0});
    for (const auto& p : visualizer->points) EXPECT_TRUE(p->gameObject()->activeSelf());
    input->InputProgress.Raise({-2, 0}, {3, 0});
    const Vector2 a = ScreenOf({-2, 0}), b = ScreenOf({3, 0});
    EXPECT_NEAR(visualizer->startPoint->position().x, a.x, 1e-3f);
    EXPECT_NEAR(visualizer->endPoint->position().x, b.x, 1e-3f);
    EXPECT_FLOAT_EQ(visualizer->startPoint->position().z, 5.0f);
    EXPECT_FLOAT_EQ(visualizer->endPoint->position().z, 7.0f);
    const Vector2 S = visualizer->startPoint->anchoredPosition(), E = visualizer->endPoint->anchoredPosition();
    // 31 is the two gaps, 10 + 20, plus the one unit over which the dots grow, so full scale can
    // be expected below.
    ASSERT_GT((E - S).magnitude(), 31.0f) << "the swipe is longer than the two gaps";
    const Vector2 u = (E - S).normalized();
    // The dots run from A, 10 units past the start, to B, 20 units before the end. A swipe 100
    // units long would put them at 10, 45 and 80.
    const Vector2 A = S + u * 10.0f, B = E - u * 20.0f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Vector2 expected = A + (B - A) * (i / 2.0f);
        EXPECT_NEAR(visualizer->points[static_cast<size_t>(i)]->anchoredPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(visualizer->points[static_cast<size_t>(i)]->anchoredPosition().y, expected.y, 1e-3f);
        // Full scale has z = 0, because the size is applied to x and y only.
        EXPECT_EQ(visualizer->points[static_cast<size_t>(i)]->localScale(), Vector3(1, 1, 0));
    }
    input->InputEnded.Raise({-2, 0}, {3, 0});
    for (const auto& p : visualizer->points) EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FALSE(visualizer->startPoint->gameObject()->activeSelf());
}

TEST_F(SwipeVisualizerTest, ASwipeShorterThanTheGapsShowsMarkersAtZeroScale) {
    input->InputStarted.Raise({0, 0}, {0, 0});
    // The swipe is given in world units and the gaps in screen units, so the factor is measured
    // with the camera at the depth of the swipe.
    const float pixelsPerUnit = (ScreenOf({1, 0}) - ScreenOf({0, 0})).magnitude();
    const float shortSwipe = 25.0f / pixelsPerUnit;  // 25 units < 10 + 20
    input->InputProgress.Raise({0, 0}, {shortSwipe, 0});
    for (const auto& p : visualizer->points) EXPECT_EQ(p->localScale(), Vector3(0, 0, 0));
    // 30.5 units is half a unit past the 30 of the gaps, so the scale is 0.5.
    input->InputProgress.Raise({0, 0}, {30.5f / pixelsPerUnit, 0});
    EXPECT_NEAR(visualizer->points[0]->localScale().x, 0.5f, 1e-2f) << "grows over the first unit past the gaps";
    // A cancel hides the markers just as an ended swipe does.
    input->InputCancelled.Raise({0, 0}, {0, 0});
    EXPECT_FALSE(visualizer->endPoint->gameObject()->activeSelf());
}

TEST_F(SwipeVisualizerTest, RequiredSwipeTurnsGreenWhileMatchedAndShakesOncePerCancelledAttempt) {
    input->InputRestrictionEnabled.Raise({-1, 0}, {2, 0});
    SwipeRestrictionVisualizer* shown = Restriction();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform()->parent(), visualizer->transform());
    engine::Image* image = WatchColour();
    // The flag is set before the event because the match is judged while progress is handled;
    // changing the flag alone leaves the colour as it is.
    input->satisfied = true;
    input->InputProgress.Raise({0, 0}, {1, 0});
    EXPECT_EQ(image->color(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(Posted(SoundIds::EVENTS::CORRECT_INPUT), 1);
    // Still matched, so the state does not change and the sound is not posted again.
    input->InputProgress.Raise({0, 0}, {1.1f, 0});
    EXPECT_EQ(Posted(SoundIds::EVENTS::CORRECT_INPUT), 1) << "only on a change";
    // A release raises ended, then cancelled; a second cancel without progress does not shake.
    input->InputCancelled.Raise({0, 0}, {1, 0});
    input->InputCancelled.Raise({0, 0}, {1, 0});
    EXPECT_EQ(image->color(), engine::Color::white());
    EXPECT_EQ(Posted(SoundIds::EVENTS::CAMERA_SHAKE), 1);
    EXPECT_TRUE(shown->CurrentState()) << "a cancel keeps the state";
    // The cancel turned the image white but left the state at matched. Another matching progress
    // is therefore no change, and nothing repaints it.
    input->InputProgress.Raise({0, 0}, {1, 0});
    EXPECT_EQ(image->color(), engine::Color::white()) << "matching at once after a cancel stays white";
    input->satisfied = false;
    // An unmatched progress drops the state to false, so the next match counts as a change again
    // and brings the green back.
    input->InputProgress.Raise({0, 0}, {0.2f, 0});
    input->satisfied = true;
    input->InputProgress.Raise({0, 0}, {1, 0});
    EXPECT_EQ(image->color(), engine::Color(0, 1, 0, 1));
}

TEST_F(SwipeVisualizerTest, TheHintShowsAfterTheDelayInRealTimeAlsoWhilePaused) {
    input->InputRestrictionEnabled.Raise({-1, 0}, {2, 0});
    engine::GameObject* hint = Restriction()->helper.get();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->activeSelf()) << "hidden by Init";
    // With no progress made so far, the hint appears on the first frame and does not wait for the
    // half second.
    Frame();
    EXPECT_TRUE(hint->activeSelf()) << "no progress yet";
    // Scaled time now stands still, so a timer that ran on it would never bring the hint back.
    engine::Time::timeScale = 0.0f;
    input->InputProgress.Raise({0, 0}, {1, 0});
    Frame();
    EXPECT_FALSE(hint->activeSelf());
    // With the single frame above, this makes 26 frames since the progress, and the next ten make
    // 36. The half second has to fall between the two, so these counts depend on the frame length
    // of the test world.
    Frames(25);
    EXPECT_FALSE(hint->activeSelf());
    Frames(10);
    EXPECT_TRUE(hint->activeSelf()) << "half a second of real time without progress";
    // The time scale is static and would otherwise stay changed after this test.
    engine::Time::timeScale = 1.0f;
}

TEST_F(SwipeVisualizerTest, EnabledTwiceReinitialisesTheSameDisplayListeningOnce) {
    input->InputRestrictionEnabled.Raise({-1, 0}, {2, 0});
    SwipeRestrictionVisualizer* first = Restriction();
    engine::Image* image = WatchColour();
    input->satisfied = true;
    input->InputProgress.Raise({0, 0}, {1, 0});
    ASSERT_EQ(image->color(), engine::Color(0, 1, 0, 1));
    // A second enable without a disable in between takes no new display from the pool: the shown
    // one is set up again, which clears its colour, matched state and hint.
    input->InputRestrictionEnabled.Raise({3, 1}, {5, 1});
    EXPECT_EQ(Restriction(), first);
    EXPECT_EQ(image->color(), engine::Color::white());
    EXPECT_FALSE(first->CurrentState());
    EXPECT_FALSE(first->helper->activeSelf());
    input->InputProgress.Raise({0, 0}, {1, 0});
    input->InputCancelled.Raise({0, 0}, {1, 0});
    // One post before the second enable and one after it: the reset put the state back to
    // unmatched, so the same progress is a change once more.
    EXPECT_EQ(Posted(SoundIds::EVENTS::CORRECT_INPUT), 2) << "once for each state change, not twice";
    EXPECT_EQ(Posted(SoundIds::EVENTS::CAMERA_SHAKE), 1);
}

TEST_F(SwipeVisualizerTest, ADisabledOrFinishedRestrictionGoesBackToThePoolAndStopsListening) {
    // The first pass ends the restriction through the input event, the second by disabling the
    // visualizer. Both must return the display to the pool.
    for (bool disableDisplay : {false, true}) {
        SCOPED_TRACE(disableDisplay);
        engine::AudioEngine::ClearRecord();
        input->InputRestrictionEnabled.Raise({-1, 0}, {2, 0});
        SwipeRestrictionVisualizer* shown = Restriction();
        ASSERT_NE(shown, nullptr);
        // Pools are keyed by the instance id of the prefab, not of the shown copy.
        const uint64_t pool = resource.GetPoolablePrefab<SwipeRestrictionVisualizer>()->GetInstanceID();
        // Measured while the display is out, so its return adds exactly one, whatever the pool
        // held before.
        const size_t before = PoolManager::StackSize(pool);
        if (disableDisplay) visualizer->SetEnabled(false);
        else input->InputRestrictionDisabled.Raise();
        EXPECT_EQ(Restriction(), nullptr);
        EXPECT_EQ(PoolManager::StackSize(pool), before + 1);
        EXPECT_FALSE(shown->gameObject()->activeSelf());
        // Matched on purpose: a display that still listened would post both sounds for the two
        // events below.
        input->satisfied = true;
        input->InputProgress.Raise({0, 0}, {1, 0});
        input->InputCancelled.Raise({0, 0}, {1, 0});
        EXPECT_EQ(Posted(SoundIds::EVENTS::CORRECT_INPUT), 0);
        EXPECT_EQ(Posted(SoundIds::EVENTS::CAMERA_SHAKE), 0);
        // Puts back what the next pass starts from. Only the second pass has really disabled the
        // visualizer.
        input->satisfied = false;
        visualizer->SetEnabled(true);
    }
}

TEST_F(SwipeVisualizerTest, TheBackKeyClicksTheButtonOnItsObject) {
    engine::ScriptedInput script;
    auto* go = engine::GameObject::Create("Back");
    // Both components are added before the object becomes active, so the button is there when the
    // clicker looks for it. The bare clicker below finds none and disables itself.
    go->SetActive(false);
    auto* button = go->AddComponent<BaseEventButton>();
    auto* clicker = go->AddComponent<InputKeyClicker>();
    go->SetActive(true);
    int clicks = 0;
    button->Clicked.AddListener([&] { ++clicks; });
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<InputKeyClicker>();
    EXPECT_FALSE(bare->enabled()) << "nothing to click";
    // The key goes down in the next frame only; the three frames after it show that the click is
    // not repeated.
    script.Next().KeyDown(engine::KeyCode::Escape);
    Frame();
    Frames(3);
    EXPECT_EQ(clicks, 1) << "once, in the frame the key went down";
    EXPECT_TRUE(clicker->enabled());
}

TEST_F(SwipeVisualizerTest, PositionFollowerStaysOnTheKnifeLateInTheFrame) {
    auto* services = engine::GameObject::Create("Knives");
    auto* controller = services->AddComponent<KnifeController>();
    // Registered before the follower is created, so the follower can find it. The controller has
    // no knife yet.
    DIContainerTestAccess::RegisterAs<KnifeController>(controller);
    auto* follower = engine::GameObject::Create("Glow")->AddComponent<PlayerKnifePositionFollower>();
    // A place well away from the knife, so both staying put and moving are plain to see.
    follower->transform()->SetPosition({9, 9, 9});
    Frame();
    EXPECT_EQ(follower->transform()->position(), Vector3(9, 9, 9)) << "no knife: stays";
    Knife* knife = knife_test::MakeKnife({}, {1, 2, 0});
    controller->SetKnife(knife);
    Frame();
    // The target is the centre of mass, not the knife's origin at {1, 2, 0}. It is read after the
    // frame, so any movement of the knife during that frame is included, and a follower that ran
    // before it would lag behind.
    const Vector3 com = knife->rigidbody->worldCenterOfMass();
    EXPECT_NEAR((follower->transform()->position() - com).magnitude(), 0.0f, 1e-4f);
}

}  // namespace
