// CameraConfiner2D: the camera's view of the play plane stays inside a 2D shape.
#include "engine/services/CameraConfiner2D.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CompositeCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/CameraBrain.h"
#include "engine/services/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// One view to confine: size is its full width and height, and expected is the centre after
// confining.
struct ViewCase {
    const char* name;
    Vector2 center, size, expected;
};

// An axis that sticks out moves just far enough. For "bottom out" the half height is 2, so a
// centre at -4 reaches down to -6; the edge is at -5, so the centre becomes -3. An axis longer
// than the shape cannot fit and goes to the shape's middle: a height of 14 against 10 gives y 0,
// while x stays at 2.
TEST(CameraConfiner2DView, ConfinesEachAxisAndCentresWhatIsTooLarge) {
    const Shape2D box = Shape2D::Rectangle({0, 0}, {20, 10});  // x -10..10, y -5..5
    const ViewCase cases[] = {
        {"inside", {1, 1}, {4, 4}, {1, 1}},
        {"bottom out", {0, -4}, {4, 4}, {0, -3}},
        {"top out", {0, 4.5f}, {4, 4}, {0, 3}},
        {"left out", {-9.5f, 0}, {4, 4}, {-8, 0}},
        {"right and top out", {9, 4}, {4, 4}, {8, 3}},
        {"taller than the shape", {2, 3}, {4, 14}, {2, 0}},
        {"wider than the shape", {6, 0}, {30, 4}, {0, 0}},
    };
    for (const ViewCase& c : cases) {
        const Vector2 got = CameraConfiner2D::ConfineView(box, c.center, c.size);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.name;
    }
}

// A default-made shape has no area, and the centre comes back unchanged instead of being pulled to
// the origin.
TEST(CameraConfiner2DView, AnEmptyShapeConfinesNothing) {
    const Vector2 got = CameraConfiner2D::ConfineView(Shape2D(), {3, 4}, {2, 2});
    EXPECT_FLOAT_EQ(got.x, 3.0f);
    EXPECT_FLOAT_EQ(got.y, 4.0f);
}

// The confiner sits on the rig beside the virtual camera, and the brain carries the corrected view
// to the scene camera, so results are read from there.
class CameraConfiner2DTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        // A square aspect makes the view as wide as it is high, so one half size of 5 serves both
        // axes in the numbers below.
        camera->SetAspect(1.0f);
        cam->AddComponent<CameraBrain>();
        GameObject* rig = GameObject::Create("Rig");
        // Ten units in front of the play plane at z 0; the view size worked out below depends on
        // this distance.
        rig->transform()->SetPosition({0, 0, -10});
        virtualCamera = rig->AddComponent<VirtualCamera>();
        virtualCamera->SetFieldOfView(53.130102f);  // half height = distance / 2: a 10 x 10 view at 10
        confiner = rig->AddComponent<CameraConfiner2D>();
        GameObject* area = GameObject::Create("Area");
        composite = area->AddComponent<CompositeCollider2D>();
        area->AddComponent<BoxCollider2D>()->SetSize({40, 20});  // x -20..20, y -10..10
        confiner->SetBoundingShape(composite);
    }

    Camera* camera = nullptr;
    VirtualCamera* virtualCamera = nullptr;
    CameraConfiner2D* confiner = nullptr;
    CompositeCollider2D* composite = nullptr;
};

TEST_F(CameraConfiner2DTest, PushesTheViewBackInsideTheShape) {
    // With a half size of 5 the view would reach x 23 and y -14. The limits are 20 and -10, so the
    // centre moves to 15 and -5, a correction of -3 in x.
    virtualCamera->transform()->SetPosition({18, -9, -10});
    Frame();
    EXPECT_NEAR(camera->transform()->position().x, 15.0f, 1e-3f);
    EXPECT_NEAR(camera->transform()->position().y, -5.0f, 1e-3f);
    EXPECT_NEAR(confiner->lastCorrection().x, -3.0f, 1e-3f);
    // The rig itself stays where its body put it.
    EXPECT_FLOAT_EQ(virtualCamera->transform()->position().x, 18.0f);
}

TEST_F(CameraConfiner2DTest, OnlyTheCentreWhenScreenEdgesAreNotConfined) {
    confiner->SetConfineScreenEdges(false);
    // The same position as in the test before, now left alone: the centre at 18 is within 20,
    // though the view's edge is not.
    virtualCamera->transform()->SetPosition({18, -9, -10});
    Frame();
    EXPECT_NEAR(camera->transform()->position().x, 18.0f, 1e-3f);
    virtualCamera->transform()->SetPosition({25, 0, -10});
    Frame();
    // A centre at 25 lies outside the shape itself and is brought back to its edge at 20.
    EXPECT_NEAR(camera->transform()->position().x, 20.0f, 1e-3f);
}

TEST_F(CameraConfiner2DTest, NoShapeNoCorrection) {
    // A null shape is allowed and turns confining off; with the area still set, x would stop at
    // 15.
    confiner->SetBoundingShape(nullptr);
    virtualCamera->transform()->SetPosition({30, 30, -10});
    Frame();
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 30.0f);
}

}  // namespace
