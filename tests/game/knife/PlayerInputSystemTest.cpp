// Touch input from scripted touches: the swipe events of one finger, what cancels a swipe,
// the tutorial's required swipe, and the two-finger zoom and pan of the camera.
#include "game/knife/PlayerInputSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/runtime/GameObject.h"
#include "tests/game/core/DIContainerTestAccess.h"
#include "tests/game/knife/CameraTestRig.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Events = std::vector<std::string>;
using namespace knife_test;

// The normal of the floor's top, used to place the knife as if stuck in it.
const Vector3 kUp{0, 1, 0};

// Names of the swipe events in the order raised, with the last ended swipe.
struct SwipeLog {
    Events events;
    Vector2 endedStart, endedEnd;
    std::vector<std::pair<Vector2, Vector2>> restrictions;

    // The handlers keep a pointer to this log, so it must stay where it is and outlive the input's
    // last event.
    void Watch(BaseInputSystem* input) {
        input->InputStarted.Subscribe([this](Vector2, Vector2) { events.push_back("Started"); });
        input->InputProgress.Subscribe([this](Vector2, Vector2) { events.push_back("Progress"); });
        input->InputEnded.Subscribe([this](Vector2 s, Vector2 e) {
            events.push_back("Ended");
            endedStart = s;
            endedEnd = e;
        });
        input->InputCancelled.Subscribe([this](Vector2, Vector2) { events.push_back("Cancelled"); });
        input->InputDown.Subscribe([this] { events.push_back("Down"); });
        input->InputRestrictionEnabled.Subscribe([this](Vector2 s, Vector2 e) {
            events.push_back("RestrictionEnabled");
            restrictions.emplace_back(s, e);
        });
        input->InputRestrictionDisabled.Subscribe([this] { events.push_back("RestrictionDisabled"); });
    }
};

// The rig joins the input, the controller and the scripted touches. Tests script touches frame by
// frame, run the frames and compare the logged events, so an extra or a missing event fails as
// surely as a wrong order.
class PlayerInputSystemTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SetKnifeLayers();
        rig = std::make_unique<InputRig>(3.0f);
        floor = MakeSurface("Floor", {0, -0.5f, 0}, {20, 1, 1}, materials.Make({}));
        knife = MakeKnife({.minForce = 1.0f}, {1, 1, 0});
        // The placement leaves the knife stuck, and a swipe starts only on a stuck knife.
        knife->PlaceTo(PointOn(floor->transform(), {1, 1, 0}, kUp));
        rig->controller->SetKnife(knife);
        // Watching begins last, so the log holds nothing from the setup.
        log.Watch(rig->input);
    }
    void TearDown() override {
        // The rig goes first, while the world its objects live in still stands. The project
        // settings are shared by the whole process, so they are put back for the next test.
        rig.reset();
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
    }

    std::unique_ptr<InputRig> rig;
    Materials materials;
    engine::GameObject* floor = nullptr;
    Knife* knife = nullptr;
    SwipeLog log;
};

TEST_F(PlayerInputSystemTest, ASwipeOnAStuckKnifeStartsProgressesEndsAndThrows) {
    int throws = 0;
    knife->Throwed.Subscribe([&](Knife*, Vector2, float, CollisionMaterial*) { ++throws; });
    // The landing raises Started, each of the 3 moves Progress and Down, and the release Ended and
    // Cancelled. The sixth frame has no touch and adds nothing.
    rig->Swipe(knife->transform()->position(), {2, 3}, 3);
    Frames(6);
    EXPECT_EQ(log.events, (Events{"Started", "Progress", "Down", "Progress", "Down", "Progress", "Down",
                                  "Ended", "Cancelled"}))
        << "a release ends the swipe and then always cancels it";
    // The swipe is reported in world units: the finger's path on the screen has been turned back
    // into the (2, 3) asked for.
    EXPECT_NEAR((log.endedEnd - log.endedStart).x, 2.0f, 1e-3f);
    EXPECT_NEAR((log.endedEnd - log.endedStart).y, 3.0f, 1e-3f);
    EXPECT_EQ(throws, 1);
}

TEST_F(PlayerInputSystemTest, TheSwipeStartTravelsWithTheKnife) {
    std::vector<Vector2> starts;
    rig->input->InputProgress.Subscribe([&](Vector2 s, Vector2) { starts.push_back(s); });
    const Vector3 at = knife->transform()->position();
    rig->script.Next().TouchBegan(0, rig->ScreenOf(at + Vector3(0.5f, 0, 0)));
    Frame();
    // The knife moves up by 2 between the touches. The start is kept relative to it, so it is
    // reported 0.5 to the right and 2 up from the knife's old place, though the finger landed
    // lower.
    knife->transform()->SetPosition(at + Vector3(0, 2, 0));
    rig->script.Next().TouchMoved(0, rig->ScreenOf(at + Vector3(3, 0, 0)));
    Frame();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0].x, at.x + 0.5f, 1e-3f);
    EXPECT_NEAR(starts[0].y, at.y + 2.0f, 1e-3f);
}

TEST_F(PlayerInputSystemTest, AFingerThatLandsWhileTheKnifeFliesStartsNothing) {
    // The finger lands on a knife that isn't stuck, so there is no Started and no Progress. Its
    // moves still raise Down and its release still raises Cancelled.
    knife->Unstuck();
    rig->Swipe(knife->transform()->position(), {2, 3}, 2);
    Frames(4);
    EXPECT_EQ(log.events, (Events{"Down", "Down", "Cancelled"}));
}

TEST_F(PlayerInputSystemTest, ASecondFingerCancelsTheSwipeAndNothingIsThrown) {
    int throws = 0;
    knife->Throwed.Subscribe([&](Knife*, Vector2, float, CollisionMaterial*) { ++throws; });
    const Vector2 at = rig->ScreenOf(knife->transform()->position());
    rig->script.Next().TouchBegan(0, at);
    // Frames 2 to 4 each see two touches, the lifting one included, and each cancels. In frame 5
    // the first finger is alone again but gets only Down: the cancelled swipe doesn't resume, so
    // the release in frame 6 has nothing to end.
    rig->script.After(2).TouchMoved(0, at + Vector2(40, 40)).TouchBegan(1, {100, 100});
    rig->script.After(3).TouchMoved(0, at + Vector2(60, 80)).TouchMoved(1, {120, 120});
    rig->script.After(4).TouchEnded(1, {120, 120}).TouchMoved(0, at + Vector2(80, 90));
    rig->script.After(5).TouchMoved(0, at + Vector2(90, 90));
    rig->script.After(6).TouchEnded(0, at + Vector2(90, 90));
    Frames(7);
    EXPECT_EQ(log.events, (Events{"Started", "Cancelled", "Cancelled", "Cancelled", "Down", "Cancelled"}));
    EXPECT_EQ(throws, 0);
}

TEST_F(PlayerInputSystemTest, InactiveInputCancelsInEveryFrame) {
    // Cancelled comes in each frame even though no finger touches the screen, so listeners must
    // cope with it when no swipe was begun.
    rig->input->IsActive = false;
    Frames(3);
    EXPECT_EQ(log.events, (Events{"Cancelled", "Cancelled", "Cancelled"}));
}

TEST_F(PlayerInputSystemTest, OnlyTheRequiredSwipeIsThrownAndExactlyIt) {
    std::vector<Vector2> thrown;
    rig->controller->InputReceived.Subscribe([&](Vector2 swipe) { thrown.push_back(swipe); });
    rig->input->SetInputRestriction({0, 4});
    ASSERT_EQ(log.restrictions.size(), 1u);
    const Vector2 start = log.restrictions[0].first;
    EXPECT_EQ(log.restrictions[0].second, start + Vector2(0, 4));
    EXPECT_TRUE(rig->input->IsTargetInputRequired());

    // Far off: cancelled, and the requirement stays.
    rig->Swipe(knife->transform()->position(), {3, 1}, 2);
    Frames(4);
    EXPECT_TRUE(thrown.empty());
    EXPECT_TRUE(rig->input->IsTargetInputRequired());

    // Close to it: the required swipe itself is thrown.
    log.events.clear();
    // This one differs by (0.3, -0.4), which is 0.5 long and within the tolerance.
    rig->Swipe(knife->transform()->position(), {0.3f, 3.6f}, 2);
    Frames(4);
    // The requirement is lifted before Ended is raised, so whoever handles the end of the swipe
    // already finds it gone.
    EXPECT_EQ(log.events, (Events{"Started", "Progress", "Down", "Progress", "Down", "RestrictionDisabled",
                                  "Ended", "Cancelled"}));
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0], Vector2(0, 4));
    // Ended carries the required swipe's start, not the finger's, so the comparison can be exact.
    EXPECT_EQ(log.endedStart, start);
    EXPECT_FALSE(rig->input->IsTargetInputRequired());
}

TEST_F(PlayerInputSystemTest, ARequiredSwipeNeedsAKnife) {
    // Without a knife the request is dropped altogether: no requirement is set and no event is
    // raised, so nothing waits for a swipe that can't be made.
    rig->controller->SetKnife(nullptr);
    rig->input->SetInputRestriction({0, 4});
    EXPECT_FALSE(rig->input->IsTargetInputRequired());
    EXPECT_TRUE(log.restrictions.empty());
}

TEST_F(PlayerInputSystemTest, RestrictionIsSatisfiedWithinOneUnitOfBothEnds) {
    rig->input->SetInputRestriction({0, 4});
    const Vector2 s = log.restrictions[0].first, e = log.restrictions[0].second;
    EXPECT_TRUE(rig->input->InputRestrictionSatisfied(s + Vector2(1, 0), e));
    // The offset is 0.992 long though its parts add up to 1.39, so the straight distance counts.
    // Each end is measured on its own, and a distance of 1 still passes.
    EXPECT_TRUE(rig->input->InputRestrictionSatisfied(s, e + Vector2(0.6f, 0.79f)));
    EXPECT_FALSE(rig->input->InputRestrictionSatisfied(s + Vector2(1.01f, 0), e));
    EXPECT_FALSE(rig->input->InputRestrictionSatisfied(s, e - Vector2(0, 1.01f)));
}

// Two fingers drive the camera controller's zoom and pan.
class PlayerInputPinchTest : public CameraTestRig {
protected:
    void SetUp() override {
        CameraTestRig::SetUp();
        controller->Init(Settings(), CameraMode::Default);
        auto* go = engine::GameObject::Create("Input");
        go->SetActive(false);
        input = go->AddComponent<PlayerInputSystem>();
        input->IsActive = true;
        // The controller is registered while the input object is inactive, so it is in the
        // container when the input is enabled.
        DIContainerTestAccess::RegisterAs<CameraController>(controller);
        go->SetActive(true);
        // Its own per-frame easing stays out of the way, so only the fingers change the view.
        controller->SetEnabled(false);
    }
    PlayerInputSystem* input = nullptr;
    engine::ScriptedInput script;
};

TEST_F(PlayerInputPinchTest, SpreadingTheFingersLowersTheZoom) {
    controller->MinZoom = 0.5f;
    controller->MaxZoom = 2.0f;
    controller->SetZoom(1.0f);
    script.Next().TouchBegan(0, {400, 900}).TouchBegan(1, {600, 900});
    Frame();
    // Twice as far apart: the pinch asks for half the zoom and eases toward it.
    script.Next().TouchMoved(0, {300, 900}).TouchMoved(1, {700, 900});
    Frame();
    const float eased = controller->Zoom();
    EXPECT_LT(eased, 1.0f);
    EXPECT_NEAR(eased, 1.0f + (0.5f - 1.0f) * (1.0f / 60.0f) * PlayerInputSystem::CAMERA_SMOOTH_RATIO, 1e-4f);
    // The fingers are scripted anew for each frame, holding the pinch for 4 s while the zoom
    // closes in on 0.5.
    for (int i = 0; i < 240; ++i) {
        script.Next().TouchMoved(0, {300, 900}).TouchMoved(1, {700, 900});
        Frame();
    }
    EXPECT_NEAR(controller->Zoom(), 0.5f, 1e-3f);
}

TEST_F(PlayerInputPinchTest, FingersThatStartOnOneSpotLeaveTheZoomAlone) {
    controller->SetZoom(1.2f);
    // The starting distance is 0, so the usual ratio would be 0 / 200 and ask for a zoom of 0.
    // Such a pinch has to be ignored.
    script.Next().TouchBegan(0, {500, 900}).TouchBegan(1, {500, 900});
    Frame();
    script.Next().TouchMoved(0, {400, 900}).TouchMoved(1, {600, 900});
    Frame();
    EXPECT_NEAR(controller->Zoom(), 1.2f, 1e-5f);
    EXPECT_TRUE(std::isfinite(controller->defaultCamera->fieldOfView()));
}

TEST_F(PlayerInputPinchTest, APinchAtTheLimitReanchorsSoPinchingBackActsAtOnce) {
    controller->MinZoom = 0.5f;
    controller->MaxZoom = 2.0f;
    controller->SetZoom(2.0f);
    script.Next().TouchBegan(0, {400, 900}).TouchBegan(1, {600, 900});
    Frame();
    // Halving the distance asks for 2 * 200 / 100 = 4, above the limit of 2. The zoom stays and
    // the pinch now counts from the distance of 100.
    script.Next().TouchMoved(0, {450, 900}).TouchMoved(1, {550, 900});  // closer: asks beyond the limit
    Frame();
    ASSERT_EQ(controller->Zoom(), 2.0f);
    // From the new anchor this asks for 2 * 100 / 200 = 1. Measured from the first distance it
    // would ask for 2 again and nothing would move.
    script.Next().TouchMoved(0, {400, 900}).TouchMoved(1, {600, 900});  // back to the start distance
    Frame();
    EXPECT_NEAR(controller->Zoom(),
                2.0f + (1.0f - 2.0f) * (1.0f / 60.0f) * PlayerInputSystem::CAMERA_SMOOTH_RATIO, 1e-4f)
        << "measured from the limit, the spread halves the zoom asked for";
}

TEST_F(PlayerInputPinchTest, TwoFingersPanTheViewOnlyWhileControlsAreActive) {
    controller->IsControlsActive = true;
    virtualTarget->transform()->SetPosition({2, 3, 0});
    script.Next().TouchBegan(0, {400, 900}).TouchBegan(1, {600, 900});
    Frame();
    // Both points as the camera stands when the fingers move.
    const Vector3 startMid = controller->ScreenToWorldZeroPlane({500, 900, 0});
    const Vector3 nowMid = controller->ScreenToWorldZeroPlane({400, 800, 0});
    // Both fingers move by the same amount, so they stay 200 apart and the pinch asks for no zoom;
    // only their midpoint travels.
    script.Next().TouchMoved(0, {300, 800}).TouchMoved(1, {500, 800});
    Frame();
    // The view moves against the fingers, from where the pan began.
    const Vector3 moved = virtualTarget->transform()->position();
    EXPECT_NEAR(moved.x, 2.0f + (startMid - nowMid).x, 1e-3f);
    EXPECT_NEAR(moved.y, 3.0f + (startMid - nowMid).y, 1e-3f);
    EXPECT_GT(moved.x, 2.0f);

    controller->IsControlsActive = false;
    // The target is put back and the same gesture repeated, so the exact comparison below shows
    // that the switch alone stops the pan.
    virtualTarget->transform()->SetPosition({2, 3, 0});
    script.Next().TouchBegan(0, {400, 900}).TouchBegan(1, {600, 900});
    Frame();
    script.Next().TouchMoved(0, {300, 800}).TouchMoved(1, {500, 800});
    Frame();
    EXPECT_EQ(virtualTarget->transform()->position(), Vector3(2, 3, 0));
}

}  // namespace
