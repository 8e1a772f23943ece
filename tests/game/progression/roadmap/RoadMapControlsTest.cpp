// RoadMapControls: taps click the button under the finger (through the bend, nearest only),
// drags slide the camera, touches over the interface do neither.
#include "game/progression/roadmap/RoadMapControls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include "engine/input/Input.h"
#include "engine/physics/PointerClickRaycast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/progression/roadmap/RoadMapTestScene.h"

namespace roadmap_test {
namespace {

// Six buttons and a six-level set with five levels completed, which leaves buttons 0 to 5 open to
// a tap.
class RoadMapControlsTest : public RoadMapTest {
protected:
    // Order matters: the scene has to exist before Init can pair levels with buttons, and the
    // camera has to stand still before a test asks where a button is drawn. FocusTo gets z 10, so
    // with the focus 15 ahead the camera ends at z -5, inside its bounds of -50 and 100.
    void SetUp() override {
        RoadMapTest::SetUp();
        Build(6);
        levels = MakeSet(6, 5);
        controller->Init(levels);
        controls->FocusTo(ButtonZ(0), true);  // the first buttons in view
        controller->LevelSelected.Subscribe([this](LevelData* level) { chosen.push_back(level); });
    }
    LevelsData* levels = nullptr;
    // Tests compare these by address with elements of levels->data, so an equal copy of a level
    // would not pass.
    std::vector<LevelData*> chosen;
};

TEST_F(RoadMapControlsTest, ATapOnAButtonChoosesItsLevel) {
    Tap(ScreenOf(MadeButton(1)));
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], &levels->data[1]);
}

TEST_F(RoadMapControlsTest, ATapOnTheBentPictureOfAButtonHitsIt) {
    engine::WorldBend bend;
    bend.enabled = true;
    bend.curvature = {0.004f, -0.012f};
    bend.flatDistance = 5.0f;
    camera->SetBend(bend);
    const engine::Vector3 at = camera->BentWorldToScreenPoint(MadeButton(4)->transform()->position());
    engine::RaycastHit hit;
    // This guards the test itself: if the unbent ray already hit button 4, the tap below would
    // succeed without the bend being taken into account. A ray that hits some other collider is
    // acceptable here.
    ASSERT_FALSE(engine::Physics::Raycast(camera->ScreenPointToRay(at), hit, 500.0f) &&
                 hit.collider == MadeButton(4)->GetComponent<engine::Collider>())
        << "a straight ray would miss what is drawn";
    Tap({at.x, at.y});
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], &levels->data[4]);
}

TEST_F(RoadMapControlsTest, ARayThroughTwoButtonsClicksOnlyTheNearest) {
    // Button 3 moved right behind button 2 as seen from the camera.
    const engine::Vector3 eye = camera->transform()->position();
    const engine::Vector3 front = MadeButton(2)->transform()->position();
    // Normalizing makes the 6 a distance in world units along the line of sight. A 3 x 1 x 3 box
    // reaches at most about 2.2 from its centre, so the two boxes cannot overlap and button 2 is
    // clearly the nearer one.
    MadeButton(3)->transform()->SetPosition(front + (front - eye).normalized() * 6.0f);
    Tap(ScreenOf(MadeButton(2)));
    ASSERT_EQ(chosen.size(), 1u) << "one level chosen per tap";
    EXPECT_EQ(chosen[0], &levels->data[2]);
    EXPECT_FALSE(MadeButton(3)->IsPressed());
}

TEST_F(RoadMapControlsTest, ShortMovesAreTapsLongerOnesOnlyDrag) {
    // On the input plane 10 ahead, clickThreshold 0.1 allows 1 unit of travel.
    const Vector2 at = ScreenOf(MadeButton(1));
    // Turns world units on the input plane into pixels: with a 60 degree view, 960 pixels span
    // 11.55 units at distance 10, so one unit is about 83 pixels. The drags below are then about
    // 67 and 333 pixels long.
    const float pixelsPerUnit = 960.0f / (2.0f * 10.0f * std::tan(30.0f * engine::Mathf::Deg2Rad));
    // Both drags end on the button, so the distance travelled is what decides between click and no
    // click.
    script.Next().Drag(0, at + Vector2(0, 0.8f * pixelsPerUnit), at, 4);  // ends on the button
    Frames(6);
    EXPECT_EQ(chosen.size(), 1u) << "within the threshold: a tap";

    const float before = CameraZ();
    script.Next().Drag(0, at + Vector2(0, 4.0f * pixelsPerUnit), at, 8);  // also ends on the button
    Frames(10);
    EXPECT_EQ(chosen.size(), 1u) << "beyond it: no click";
    Seconds(1.0f);
    EXPECT_GT(CameraZ(), before) << "dragging down pulls the road on";
}

TEST_F(RoadMapControlsTest, ATouchThatStartsOverTheInterfaceNeitherDragsNorTaps) {
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    const Vector2 at = ScreenOf(MadeButton(1));
    GameObject* panel = GameObject::Create("Panel");
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas->transform(), false);
    // With both anchors at the corner (0, 0) the anchored position counts from there, so the
    // screen point can be used unchanged. The centred pivot makes the panel reach 100 pixels to
    // each side of the button's picture.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta({200, 200});
    panel->AddComponent<engine::Image>();
    Frame();

    Tap(at);
    EXPECT_TRUE(chosen.empty()) << "a tap on the panel is the interface's";
    // The target is compared, not the camera's own position, because the camera may lag behind a
    // target that has already changed.
    const float before = controls->targetCameraZPos;
    // The finger leaves the 200 pixel panel after the first 100 of its 400 pixels, so it is the
    // starting point that must keep the camera still.
    script.Next().Drag(0, at, at - Vector2(0, 400), 8);
    Frames(12);
    EXPECT_EQ(controls->targetCameraZPos, before) << "a drag from the panel leaves the camera alone";
    EXPECT_TRUE(chosen.empty());
}

TEST_F(RoadMapControlsTest, TheCameraStaysWithinItsBounds) {
    // The limits are the minZpos and maxZpos set in Build. No frame runs between the call and the
    // check, so the clamped position has to be applied at once.
    controls->SetCamZPos(150.0f);
    EXPECT_EQ(CameraZ(), 100.0f);
    controls->SetCamZPos(-80.0f);
    EXPECT_EQ(CameraZ(), -50.0f);
    const engine::Vector3 p = camera->transform()->position();
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 8.0f) << "only z moves";
    EXPECT_FLOAT_EQ(controls->FocusPosition(), -50.0f + kFocus);
}

TEST_F(RoadMapControlsTest, TapsStillClickWhileTheCameraIsFrozen) {
    controller->SetControlsActive(false);
    Tap(ScreenOf(MadeButton(0)));
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(RoadMapControlsTest, RenderOffStopsDrawingAndListening) {
    controller->Render(false);
    EXPECT_FALSE(camera->enabled());
    Tap(ScreenOf(MadeButton(0)));
    EXPECT_TRUE(chosen.empty());
    controller->Render(true);
    // Exactly one choice after this tap also shows that the tap made while rendering was off was
    // not kept for later.
    Tap(ScreenOf(MadeButton(0)));
    EXPECT_EQ(chosen.size(), 1u);
}

}  // namespace
}  // namespace roadmap_test
