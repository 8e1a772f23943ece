// CameraController: zoom against the screen, the follow law, aiming, the framing side,
// confinement and screen-to-plane conversion, as a level drives them.
#include "game/knife/CameraController.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CompositeCollider2D.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "game/knife/CameraZoomData.h"
#include "game/world/geometry/CustomPivot.h"
#include "tests/game/knife/CameraTestRig.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Times the camera's distance from the play plane, this gives half the height of the view there:
// 20 units away it is 4.434. Half the width follows from the 1080 x 1920 screen as 0.5625 of that,
// 2.494.
constexpr float kTan12_5 = 0.2216947f;  // half the portrait field of view at zoom 1

void ExpectNear(Vector3 got, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, expected.x, tolerance);
    EXPECT_NEAR(got.y, expected.y, tolerance);
    EXPECT_NEAR(got.z, expected.z, tolerance);
}

// Most tests call Init with the rig's settings, change the fields they care about and then call
// Step with a chosen time, so one step of the law can be worked out by hand. Tests of things that
// run over time, such as framing changes, camera modes and shakes, let whole frames pass instead.
class CameraControllerTest : public CameraTestRig {
protected:
    // A camera at (x, y, -20) looking along +z with the portrait zoom-1 field of view; the
    // brain is off so the camera stays where the test puts it.
    void PlaceCamera(float x = 0.0f, float y = 0.0f, float z = -20.0f) {
        brain->SetEnabled(false);
        camera->transform()->SetPositionAndRotation({x, y, z}, engine::Quaternion::identity());
        camera->SetFieldOfView(25.0f);
    }
    // The box centred on the origin is the area of the composite that is returned; a composite
    // without one serves as the empty confiner.
    engine::CompositeCollider2D* MakeConfiner(Vector2 size) {
        engine::GameObject* area = engine::GameObject::Create("Confiner");
        area->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return area->AddComponent<engine::CompositeCollider2D>();
    }
    Vector3 VirtualTargetPosition() const { return virtualTarget->transform()->position(); }
};

// ---- zoom ----

TEST_F(CameraControllerTest, ZoomIsTheFieldOfViewOverTheScreensBaseSize) {
    struct Case {
        int width, height;
        float zoom, fieldOfView;
    };
    // The rows fit 25 x zoom x 0.5625 / (width / height), doubled when the screen is wider than
    // tall. For 1440 x 1920 that is 25 x 0.5625 / 0.75 = 18.75; for 1920 x 1080 it is 2 x 25 x
    // 0.5625 / 1.7778 = 15.8203.
    const Case cases[] = {
        {1080, 1920, 1.0f, 25.0f},  {1920, 1080, 1.0f, 15.8203f}, {1080, 1920, 1.5f, 37.5f},
        {1440, 1920, 1.0f, 18.75f}, {1080, 2340, 1.0f, 30.4688f}, {2340, 1080, 1.0f, 12.9808f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " zoom " << c.zoom);
        engine::Screen::SetResolution(c.width, c.height);
        controller->SetZoom(c.zoom);
        EXPECT_NEAR(defaultCamera->fieldOfView(), c.fieldOfView, 1e-3f);
        // Reading the zoom back has to undo the same screen scaling, or the zoom would appear to
        // change with the resolution.
        EXPECT_NEAR(controller->Zoom(), c.zoom, 1e-5f);
    }
}

TEST_F(CameraControllerTest, AZoomThatIsNoNumberOrNotPositiveChangesNothing) {
    controller->SetZoom(1.2f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN needs its own case because every ordered comparison with it is false, so a plain "zoom
    // <= 0" check would let it through.
    for (float bad : {0.0f, -1.0f, nan, std::numeric_limits<float>::infinity()}) {
        controller->SetZoom(bad);
        EXPECT_NEAR(controller->Zoom(), 1.2f, 1e-5f) << bad;
        EXPECT_TRUE(std::isfinite(defaultCamera->fieldOfView()));
    }
}

TEST_F(CameraControllerTest, APinchFromFingersOnOneSpotAsksForNoChange) {
    controller->Init(Settings(), CameraMode::Default);
    // The current zoom differs from the start zoom of the cases, so a result of 1.2 can only mean
    // "stay as you are".
    controller->SetZoom(1.2f);
    struct Case {
        float startZoom, startDistance, distance, expected;
    };
    // The usual result is startZoom x startDistance / distance, held between 0.5 and 2. With a
    // zero on either side the ratio would be 0, infinite or NaN, and the current zoom comes back
    // instead; the first row would otherwise give 0 and be held at 0.5.
    const Case cases[] = {
        {1.0f, 0.0f, 150.0f, 1.2f},    // both fingers came down on the same point
        {1.0f, 0.0f, 0.0f, 1.2f},      // and are still there
        {1.0f, 100.0f, 0.0f, 1.2f},    // pinched together
        {1.0f, 200.0f, 100.0f, 2.0f},  // a ratio of 2, at the upper limit
        {1.0f, 100.0f, 400.0f, 0.5f},  // a ratio of 1/4, held at the lower limit
        {1.0f, 150.0f, 100.0f, 1.5f},
    };
    for (const Case& c : cases) {
        const float asked = controller->PinchZoom(c.startZoom, c.startDistance, c.distance);
        EXPECT_NEAR(asked, c.expected, 1e-5f) << c.startDistance << " -> " << c.distance;
        // What the touch input does with it: ease toward it, never to an invalid view.
        controller->SetZoom(controller->Zoom() + (asked - controller->Zoom()) * 0.1f);
        EXPECT_TRUE(std::isfinite(defaultCamera->fieldOfView()));
        EXPECT_GT(defaultCamera->fieldOfView(), 0.0f);
        // The easing above has moved the zoom, for example from 1.2 to 1.28 when 2.0 was asked
        // for, so it is put back for the next case.
        controller->SetZoom(1.2f);
    }
}

TEST_F(CameraControllerTest, ATargetsZoomDataScalesTheDefaultAndTheLimits) {
    controller->Init(Settings(), CameraMode::Default);
    engine::GameObject* big = engine::GameObject::Create("Big");
    // The target's 2 multiplies the settings' default of 1 and limits of 0.5 and 2, which gives 2,
    // 1 and 4.
    big->AddComponent<CameraZoomData>()->zoom = 2.0f;
    controller->SetTarget(big);
    EXPECT_FLOAT_EQ(controller->DefaultZoom(), 2.0f);
    EXPECT_FLOAT_EQ(controller->MinZoom, 1.0f);
    EXPECT_FLOAT_EQ(controller->MaxZoom, 4.0f);
    EXPECT_NEAR(controller->Zoom(), 1.0f, 1e-5f);  // eases there frame by frame instead
    // Dropping the target brings back the plain settings, so the factors of successive targets do
    // not pile up.
    controller->SetTarget(nullptr);
    EXPECT_FLOAT_EQ(controller->DefaultZoom(), 1.0f);
    EXPECT_FLOAT_EQ(controller->MinZoom, 0.5f);
    EXPECT_FLOAT_EQ(controller->MaxZoom, 2.0f);
}

// ---- aiming ----

TEST_F(CameraControllerTest, AimingOffsetAndZoomOutFollowTheDelayAndTheLimits) {
    controller->Init(Settings(), CameraMode::Default);
    controller->zoomDelay = 0.25f;
    controller->minOffsteToZoom = 1.0f;
    controller->offsetZoomCoef = 0.1f;
    // The clock is set by hand because ApplyOffset measures the aiming time from it: a start time
    // of 9.25 means 0.75 s of aiming.
    engine::Time::time = 10.0;

    controller->ApplyOffset({6, 0, 0}, 0.0f);  // aiming offsets are off until asked for
    ExpectNear(controller->TargetOffset(), Vector3::zero());
    EXPECT_NEAR(controller->Zoom(), 1.0f, 1e-5f);

    controller->UseOffset = true;
    struct Case {
        const char* name;
        Vector3 offset;
        float startTime;
        Vector3 expectedOffset;
        float expectedZoom;
    };
    // Zoom is 1 + (length - 1) x 0.1 with the upper limit 2: length 6 gives 1.5, while length 30
    // would give 3.9 and stops at 2. Past the 0.25 s delay the effect grows over one second, so
    // 0.75 s of aiming gives (0.75 - 0.25) = half the offset and half the zoom change. The zoom
    // starts from the default in each case, not from the previous result.
    const Case cases[] = {
        {"short: moves, does not zoom", {0.5f, 0, 0}, 0.0f, {0.5f, 0, 0}, 1.0f},
        {"long: zooms out", {6, 0, 0}, 0.0f, {6, 0, 0}, 1.5f},
        {"very long: no further than the limit", {0, 30, 0}, 0.0f, {0, 30, 0}, 2.0f},
        {"within the delay: nothing yet", {6, 0, 0}, 9.9f, {0, 0, 0}, 1.0f},
        {"half a second past the delay: half", {6, 0, 0}, 9.25f, {3, 0, 0}, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is raised before each call so that the check below proves ApplyOffset clears
        // it, even when the delay keeps the offset at zero.
        controller->ResetZoom = true;
        controller->ApplyOffset(c.offset, c.startTime);
        ExpectNear(controller->TargetOffset(), c.expectedOffset);
        EXPECT_NEAR(controller->Zoom(), c.expectedZoom, 1e-4f);
        EXPECT_FALSE(controller->ResetZoom);
    }
}

TEST_F(CameraControllerTest, ZoomEasesBackOnlyAfterAFrameWithoutAiming) {
    controller->Init(Settings(), CameraMode::Default);
    controller->UseOffset = true;
    controller->zoomDelay = 0.0f;
    controller->offsetZoomCoef = 0.1f;
    engine::Time::time = 10.0;
    // The aim zooms out to 1 + (6 - 1) x 0.1 = 1.5, and the coming step still counts as part of
    // the aiming frame.
    controller->ApplyOffset({6, 0, 0}, 0.0f);
    ASSERT_NEAR(controller->Zoom(), 1.5f, 1e-4f);
    controller->Step(0.1f);  // s = 0.5
    EXPECT_NEAR(controller->Zoom(), 1.5f, 1e-4f);
    ExpectNear(controller->TargetOffset(), {3, 0, 0});  // the offset decays at once
    // No offset was applied since the last step, so the zoom now goes half of the way back: 1.5 to
    // 1.25.
    controller->Step(0.1f);
    EXPECT_NEAR(controller->Zoom(), 1.25f, 1e-4f);
}

// ---- following ----

TEST_F(CameraControllerTest, FollowLaw) {
    struct Case {
        const char* name;
        Vector3 start;   // the virtual target
        Vector3 target;  // the followed object
        bool hasTarget;
        bool follow;
        float accelerationMult;
        Vector3 aim;         // aiming offset in force
        Vector3 heldAt;      // the held position, for the hold cases
        Vector3 expected;    // the virtual target after one step of 0.1 s (speed 5: s = 0.5)
        float expectedRamp;  // accelerationMult after it
    };
    // One step moves the target by gap x s x ramp. From rest the ramp first rises to 0.2, so a gap
    // of 10 gives 10 x 0.5 x 0.2 = 1; a ramp set to 2 is held at 1 and gives 5. The aim of 6 is
    // cut to maxOffset 4, so it adds 4 x 0.5 = 2. Without a target, the held (4, 2) plus the cut
    // aim (0, 4) is (4, 6), half of which is (2, 3). Both hold cases leave the ramp at 0, so a
    // later follow starts gently.
    const Case cases[] = {
        {"ramps up from rest", {0, 0, 0}, {10, 0, 0}, true, true, 0.0f, {}, {}, {1, 0, 0}, 0.2f},
        {"respawn: full strength at once", {0, 0, 0}, {10, 0, 0}, true, true, 2.0f, {}, {}, {5, 0, 0}, 1.0f},
        {"depth is neither followed nor lost",
         {2, 2, 5},
         {2, 6, 9},
         true,
         true,
         1.0f,
         {},
         {},
         {2, 4, 5},
         1.0f},
        {"aiming leads the view, up to maxOffset",
         {0, 0, 0},
         {0, 0, 0},
         true,
         true,
         1.0f,
         {6, 0, 0},
         {},
         {2, 0, 0},
         1.0f},
        {"not following: holds the last position",
         {0, 0, 0},
         {10, 0, 0},
         true,
         false,
         1.0f,
         {},
         {4, 2, 0},
         {2, 1, 0},
         0.0f},
        {"no target: holds, with the aim",
         {0, 0, 0},
         {},
         false,
         true,
         1.0f,
         {0, 6, 0},
         {4, 2, 0},
         {2, 3, 0},
         0.0f},
    };
    engine::GameObject* followed = engine::GameObject::Create("Followed");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->Init(Settings(), CameraMode::Default);
        controller->maxOffset = 4.0f;
        controller->zoomDelay = 0.0f;
        controller->UseOffset = true;
        // This sets the held position but also moves the virtual target there, so the start
        // position has to be written after it.
        controller->SetPosition(c.heldAt, true);
        virtualTarget->transform()->SetPosition(c.start);
        followed->transform()->SetPosition(c.target);
        controller->SetTarget(c.hasTarget ? followed : nullptr);
        // Init turns following on, so the case's own value must come after Init.
        controller->FollowToTarget = c.follow;
        controller->accelerationMult = c.accelerationMult;
        engine::Time::time = 100.0;
        // With no delay and a start time 100 s back, the aim is in force at full strength before
        // the step.
        controller->ApplyOffset(c.aim, 0.0f);
        controller->Step(0.1f);
        ExpectNear(VirtualTargetPosition(), c.expected);
        EXPECT_NEAR(controller->accelerationMult, c.expectedRamp, 1e-5f);
    }
}

TEST_F(CameraControllerTest, ARigidBodyTargetIsLedByItsVelocityFromItsCentreOfMass) {
    controller->Init(Settings(), CameraMode::Default);
    // The lead adds 6 x 0.5 x 0.1 = 0.3 to the x of the move, a distance for this step rather than
    // a fixed offset.
    controller->targetLeadCoef = 0.5f;
    engine::GameObject* knife = engine::GameObject::Create("Knife");
    knife->transform()->SetPosition({0, 0, 0});
    knife->AddComponent<engine::SphereCollider>();
    auto* body = knife->AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
    body->SetCenterOfMass({0, 1, 0});
    body->SetVelocity({6, 0, 0});
    controller->SetTarget(knife);
    // A value above 1 skips the ramp, so the expected numbers hold the lead and the easing alone.
    controller->accelerationMult = 2.0f;
    controller->Step(0.1f);
    // move = gap to the centre of mass (0, 1) + velocity x lead x dt (0.3, 0); s = 0.5
    ExpectNear(VirtualTargetPosition(), {0.15f, 0.5f, 0});
    // The remembered position is the centre of mass without the lead; a camera that later holds
    // its place does not hold a point ahead of the body.
    ExpectNear(controller->LastTargetPosition(), {0, 1, 0});
}

TEST_F(CameraControllerTest, MoveRotationLeansTheYawWithTheMovement) {
    CameraSettingsData s = Settings();
    s.moveRotation = true;
    // The pitch of 10 comes from the settings and has to survive while only the yaw leans.
    s.rotation = {10, 0, 0};
    controller->Init(s, CameraMode::Default);
    engine::GameObject* followed = engine::GameObject::Create("Followed");
    followed->transform()->SetPosition({20, 0, 0});
    controller->SetTarget(followed);
    controller->accelerationMult = 1.0f;
    controller->Step(0.1f);  // move.x 20, limited to 5: a lean of +5 degrees, s = 0.5 of the way
    const Vector3 euler = defaultCamera->transform()->localEulerAngles();
    EXPECT_NEAR(euler.y, 2.5f, 1e-3f);
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
}

TEST_F(CameraControllerTest, SetPositionFromAPointPrefersItsPivot) {
    engine::GameObject* platform = engine::GameObject::Create("Platform");
    platform->transform()->SetPosition({5, 5, 0});
    auto point = std::make_shared<TransformPointData>(platform->transform(), Vector3(0, 1, 0), Vector3::up());
    // Without a pivot the local point (0, 1, 0) on the platform at (5, 5, 0) gives (5, 6, 0). The
    // false flag moves the view but leaves the held position alone.
    controller->SetPosition(point, false);
    ExpectNear(VirtualTargetPosition(), {5, 6, 0});
    ExpectNear(controller->LastTargetPosition(), Vector3::zero());

    // The same point object now leads to (6, 5, 0), so the pivot is looked up when SetPosition is
    // called and not when the point is made. It replaces the local point and is not added to it.
    platform->AddComponent<CustomPivot>()->localPosition = {1, 0, 0};
    controller->SetPosition(point, true);
    ExpectNear(VirtualTargetPosition(), {6, 5, 0});
    ExpectNear(controller->LastTargetPosition(), {6, 5, 0});

    // An empty point is accepted and sends the view to the origin.
    controller->SetPosition(TransformPointDataPtr(), true);
    ExpectNear(VirtualTargetPosition(), Vector3::zero());
}

// ---- the view ----

TEST_F(CameraControllerTest, ScreenPointsMeetThePlayPlane) {
    struct Case {
        Vector3 camera;
        Vector3 screen;
        Vector3 expected;
    };
    // Half the view at distances 20 and 10. At half the distance both extents are halved: 4.434 x
    // 2.494 becomes 2.217 x 1.247.
    const float h20 = 20 * kTan12_5, w20 = h20 * 0.5625f, h10 = 10 * kTan12_5, w10 = h10 * 0.5625f;
    // Screen points are pixels counted from the bottom left, so (540, 960) is the middle and (0,
    // 0) gives the corner (-w, -h). The last rows add the camera's own x and y.
    const Case cases[] = {
        {{0, 0, -20}, {540, 960, 0}, {0, 0, 0}},    {{0, 0, -20}, {540, 1920, 0}, {0, h20, 0}},
        {{0, 0, -20}, {1080, 960, 0}, {w20, 0, 0}}, {{0, 0, -20}, {0, 0, 0}, {-w20, -h20, 0}},
        {{3, -2, -10}, {540, 960, 0}, {3, -2, 0}},  {{3, -2, -10}, {1080, 1920, 0}, {3 + w10, -2 + h10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << ", " << c.screen.y);
        PlaceCamera(c.camera.x, c.camera.y, c.camera.z);
        ExpectNear(controller->ScreenToWorldZeroPlane(c.screen), c.expected);
    }
}

TEST_F(CameraControllerTest, ARayThatMissesThePlaneGivesTheCamerasOwnPlace) {
    PlaceCamera(2, 3, -20);
    // From z = -20 the ray runs toward smaller z and never reaches the plane z = 0, so the
    // camera's x and y are the fallback.
    camera->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // facing away
    const Vector2 p = controller->ViewPointToWorldPoint({0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
}

TEST_F(CameraControllerTest, TheViewFootprintIsRecomputedEachFrame) {
    controller->Init(Settings(), CameraMode::Default);
    PlaceCamera(1, 0, -20);
    // A step of zero seconds still recomputes the footprint but eases nothing, so the camera's
    // place alone decides the result.
    controller->Step(0.0f);
    const float h = 20 * kTan12_5, w = h * 0.5625f;
    const Quadrangle& q = controller->WorldViewQuadrangle();
    EXPECT_NEAR(q.bottomLeft.x, 1 - w, 1e-3f);
    EXPECT_NEAR(q.bottomLeft.y, -h, 1e-3f);
    EXPECT_NEAR(q.topRight.x, 1 + w, 1e-3f);
    EXPECT_NEAR(q.topRight.y, h, 1e-3f);
    EXPECT_NEAR(q.center.x, 1.0f, 1e-3f);
    EXPECT_NEAR(controller->WorldViewRectSize().x, 2 * w, 1e-3f);
    EXPECT_NEAR(controller->WorldViewRectSize().y, 2 * h, 1e-3f);
}

// The view's centre may go no further than the confiner's edge less half the view: for a 20 x 20
// area that is 10 - 4.434 = 5.566 up or down and 10 - 2.494 = 7.506 to either side. The camera
// stays at the origin in these cases, so it is the size of the footprint that counts, applied
// around the virtual target. A confiner also puts the depth at 0.
TEST_F(CameraControllerTest, Confinement) {
    struct Case {
        const char* name;
        Vector2 confiner;  // size, centred on the origin; zero: an empty confiner
        float screenX;
        Vector3 position;
        Vector3 expected;
    };
    const float h = 20 * kTan12_5, w = h * 0.5625f;  // half the view: 4.434 x 2.494
    // At screen X 0.3 the target stands 0.2 of the view's width left of its centre, about 0.998
    // units. The target may then go no further than 7.506 - 0.998 = 6.508: 8 is pulled back, while
    // 6 stays.
    const float framingShift = 0.2f * 2 * w;         // view centre right of a target at screen X 0.3
    const Case cases[] = {
        {"inside: only the depth goes", {20, 20}, 0.5f, {0, 0, 5}, {0, 0, 0}},
        {"bottom out", {20, 20}, 0.5f, {0, -8, 0}, {0, -10 + h, 0}},
        {"top out", {20, 20}, 0.5f, {0, 9, 0}, {0, 10 - h, 0}},
        {"left out", {20, 20}, 0.5f, {-9, 0, 0}, {-10 + w, 0, 0}},
        {"right and bottom out", {20, 20}, 0.5f, {9, -9, 0}, {10 - w, -10 + h, 0}},
        {"taller than the confiner: the top edge wins", {20, 6}, 0.5f, {0, -1, 0}, {0, 3 - h, 0}},
        {"wider than the confiner: the right edge wins", {4, 20}, 0.5f, {0, 0, 0}, {2 - w, 0, 0}},
        {"framed off centre: the view, not the target, is kept in",
         {20, 20},
         0.3f,
         {8, 0, 0},
         {10 - w - framingShift, 0, 0}},
        {"framed off centre, still inside", {20, 20}, 0.3f, {6, 0, 0}, {6, 0, 0}},
        {"an empty confiner holds nothing back", {0, 0}, 0.5f, {30, 4, 7}, {30, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraSettingsData s = Settings();
        s.offset = {c.screenX, 0.5f};
        controller->Init(s, CameraMode::Default);
        PlaceCamera();
        engine::CompositeCollider2D* area =
            c.confiner.x > 0
                ? MakeConfiner(c.confiner)
                : engine::GameObject::Create("Empty")->AddComponent<engine::CompositeCollider2D>();
        controller->SetConfiner(area);
        virtualTarget->transform()->SetPosition(c.position);
        controller->Step(0.0f);  // the footprint, then the confined place of the unmoved target
        ExpectNear(VirtualTargetPosition(), c.expected);
    }
}

TEST_F(CameraControllerTest, WithoutAConfinerTheVirtualTargetKeepsItsDepth) {
    controller->Init(Settings(), CameraMode::Default);
    PlaceCamera();
    virtualTarget->transform()->SetPosition({100, 50, 3});
    // With zero seconds there is no pull toward the held position, so a change here could come
    // only from confinement.
    controller->Step(0.0f);
    ExpectNear(VirtualTargetPosition(), {100, 50, 3});
}

// ---- framing side ----

TEST_F(CameraControllerTest, FramingSideFlipsOnlyForAClearAimToTheOtherSide) {
    struct Case {
        float screenX, aimX, expected;
    };
    // Looking right the target sits at 0.3; looking left at 0.7.
    const Case cases[] = {{0.3f, -0.2f, 0.3f}, {0.3f, -0.31f, 0.7f}, {0.7f, -0.31f, 0.7f},
                          {0.7f, 0.31f, 0.3f}, {0.7f, 0.2f, 0.7f},   {0.5f, 0.31f, 0.3f},
                          {0.3f, 0.9f, 0.3f}};
    CameraSettingsData s = Settings();
    s.offset = {0.3f, 0.5f};
    controller->Init(s, CameraMode::Default);
    controller->framingChangeSpeed = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen X " << c.screenX << ", aim x " << c.aimX);
        framing->SetScreenX(c.screenX);
        // A long drag: only its direction counts.
        controller->PrepareFramingDirection(Vector3(c.aimX * 5, std::sqrt(1 - c.aimX * c.aimX) * 5, 0));
        EXPECT_NEAR(controller->PrepearedFramingDot(), c.aimX, 1e-5f);
        // Preparing stores the dot, and the update, which takes no argument, decides from it
        // whether to change sides.
        controller->UpdateFramingDirection();
        Frames(40);  // the change takes 1 / framingChangeSpeed = 0.5 s
        EXPECT_FLOAT_EQ(framing->screenX(), c.expected);
    }
}

TEST_F(CameraControllerTest, AFramingChangeEasesAndTheNextOneCancelsIt) {
    CameraSettingsData s = Settings();
    s.offset = {0.3f, 0.5f};
    controller->Init(s, CameraMode::Default);
    controller->framingChangeSpeed = 2.0f;
    controller->ChangeFramingOffsetX(false);  // toward 0.7
    Frames(10);
    const float midway = framing->screenX();
    EXPECT_GT(midway, 0.3f);
    EXPECT_LT(midway, 0.7f);

    controller->ChangeFramingOffsetX(true);  // back toward 0.3 from where it is
    // The second change starts from the value reached midway. If the first one still ran, it would
    // push toward 0.7 and the value would rise in some frame.
    float previous = framing->screenX();
    for (int i = 0; i < 40; ++i) {
        Frame();
        EXPECT_LE(framing->screenX(), previous + 1e-6f) << "frame " << i;  // the first change no longer pulls
        previous = framing->screenX();
    }
    EXPECT_FLOAT_EQ(framing->screenX(), 0.3f);
}

// ---- modes, activity, shakes ----

TEST_F(CameraControllerTest, CameraModeShowsTheDeathOrTheDefaultView) {
    controller->Init(Settings(), CameraMode::Default);
    // The brain picks its active camera during a frame, so a change of mode is visible only after
    // one has passed.
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), defaultCamera);
    controller->SetCameraMode(CameraMode::Death, false);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), deathCamera);
    // The real camera stands at the death camera's place after one frame.
    ExpectNear(camera->transform()->position(), {0, 5, -40});
    controller->SetCameraMode(CameraMode::Default, false);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), defaultCamera);
}

TEST_F(CameraControllerTest, InitSetsTheFramingTheLensAndTheDefaultView) {
    CameraSettingsData s = Settings();
    s.distance = 15;
    s.offset = {0.4f, 0.6f};
    s.zoom = 1.2f;
    s.rotation = {5, 0, 0};
    s.speed = 7;
    controller->Init(s, CameraMode::Default);
    EXPECT_FLOAT_EQ(framing->cameraDistance(), 15.0f);
    EXPECT_FLOAT_EQ(framing->screenX(), 0.4f);
    EXPECT_FLOAT_EQ(framing->screenY(), 0.6f);
    // The lens comes from the zoom: 25 x 1.2 = 30 degrees.
    EXPECT_NEAR(defaultCamera->fieldOfView(), 30.0f, 1e-4f);
    EXPECT_NEAR(defaultCamera->transform()->localEulerAngles().x, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(controller->speed, 7.0f);
    EXPECT_TRUE(controller->FollowToTarget);
    EXPECT_FALSE(deathCamera->enabled());
    EXPECT_TRUE(defaultCamera->enabled());
}

TEST_F(CameraControllerTest, InitWithoutTheDeathCameraSaysSoAndCarriesOn) {
    // The reference is emptied while the mode asks for that very camera, the case in which Init
    // needs it most.
    controller->deathCamera = engine::Ref<engine::VirtualCamera>();
    controller->Init(Settings(), CameraMode::Death);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[CameraController]"));
    // The distance is still applied, so the error does not cut Init short.
    EXPECT_FLOAT_EQ(framing->cameraDistance(), 20.0f);
}

TEST_F(CameraControllerTest, AnInactiveCameraStopsTheFollow) {
    controller->Init(Settings(), CameraMode::Default);
    engine::GameObject* followed = engine::GameObject::Create("Followed");
    followed->transform()->SetPosition({10, 0, 0});
    controller->SetTarget(followed);
    controller->SetActive(false);
    // The frames call the follow themselves here; a direct Step would not show whether the
    // inactive state stops it.
    Frames(5);
    ExpectNear(VirtualTargetPosition(), Vector3::zero());
    controller->SetActive(true);
    Frames(5);
    EXPECT_GT(VirtualTargetPosition().x, 0.1f);
}

TEST_F(CameraControllerTest, ShakeAndHitReachTheShakeExtension) {
    controller->Init(Settings(), CameraMode::Default);
    // The curves are flat for 0.3 s, so the expected offset is the curve's value at whatever
    // moment it is read.
    shake->hit = engine::AnimationCurve::Constant(0.0f, 0.3f, 0.5f);
    shake->shakeX = engine::AnimationCurve::Constant(0.0f, 0.3f, 0.25f);
    controller->Hit({0, -4, 3});
    // The depth is dropped before the direction is brought to length 1: (0, -4) becomes (0, -1),
    // times 0.5. With the depth kept, y would be -0.4.
    ExpectNear(shake->offset, {0, -0.5f, 0});
    // The frames outlast the curve's 0.3 s, after which the offset must be back at zero and not
    // stay at the last value.
    Frames(30);
    ExpectNear(shake->offset, Vector3::zero());
    controller->Shake();
    ExpectNear(shake->offset, {0.25f, 0, 0});

    // The extension is destroyed under the controller, which still has to take both calls.
    engine::DestroyImmediate(shake);
    controller->Shake();  // nothing to shake: nothing happens
    controller->Hit({1, 0, 0});
}

}  // namespace
