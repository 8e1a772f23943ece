// CamrigLevelConfiner: the default camera's view of the play plane stays in the confiner.
#include "game/knife/CamrigLevelConfiner.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/CameraBrain.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Each test moves the follow target, runs one frame and compares the camera's position with the
// target's. With no look offset or smoothing to allow for, any difference between the two is the
// confiner's correction.
class CamrigLevelConfinerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        camera = cam->AddComponent<engine::Camera>();
        // A square aspect makes the view as wide as it is high, so one half extent serves both
        // axes.
        camera->SetAspect(1.0f);
        cam->AddComponent<engine::CameraBrain>();
        target = engine::GameObject::Create("VirtualTarget")->transform();
        engine::GameObject* rig = engine::GameObject::Create("DefaultCamera");
        auto* virtualCamera = rig->AddComponent<engine::VirtualCamera>();
        virtualCamera->SetFollow(target);
        // Half the angle is 26.565 degrees, whose tangent is 0.5, so the view reaches 10 * 0.5 = 5
        // units from its centre each way.
        virtualCamera->SetFieldOfView(53.130102f);  // at distance 10: a 10 x 10 view
        rig->AddComponent<engine::FramingBody>()->SetCameraDistance(10);
        confiner = rig->AddComponent<CamrigLevelConfiner>();
    }
    // The box is centred on the new object, so a size of {40, 20} covers x from -20 to 20 and y
    // from -10 to 10.
    engine::CompositeCollider2D* MakeConfiner(Vector2 size) {
        engine::GameObject* area = engine::GameObject::Create("Confiner");
        area->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return area->AddComponent<engine::CompositeCollider2D>();
    }

    engine::Camera* camera = nullptr;
    engine::Transform* target = nullptr;
    CamrigLevelConfiner* confiner = nullptr;
};

TEST_F(CamrigLevelConfinerTest, KeepsTheViewInsideAndCentresWhatIsTooLarge) {
    struct Case {
        const char* name;
        Vector2 confiner;
        Vector3 target;
        Vector2 expected;  // the camera's x, y
    };
    // The view's centre must stay 5 units from each edge. In {40, 20} that leaves x within 15 and
    // y within 5 of the middle, so (18, -9) becomes (15, -5). Where the confiner is narrower than
    // the 10 unit view, that axis goes to the middle and the other is still handled by itself.
    const Case cases[] = {
        {"inside", {40, 20}, {3, 1, 0}, {3, 1}},
        {"right and bottom out", {40, 20}, {18, -9, 0}, {15, -5}},
        {"wider than the confiner: centred", {6, 40}, {2, 0, 0}, {0, 0}},
        {"taller than the confiner: centred", {40, 8}, {1, -3, 0}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        confiner->SetConfiner(MakeConfiner(c.confiner));
        target->SetPosition(c.target);
        Frame();
        EXPECT_NEAR(camera->transform()->position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(camera->transform()->position().y, c.expected.y, 1e-3f);
        // The correction is the signed shift from target to camera, for example 15 - 18 = -3.
        EXPECT_NEAR(confiner->prevCorrection.x, c.expected.x - c.target.x, 1e-3f);
        EXPECT_NEAR(confiner->WorldViewRectSize.x, 10.0f, 1e-3f);
        EXPECT_NEAR(confiner->WorldViewRectSize.y, 10.0f, 1e-3f);
    }
}

TEST_F(CamrigLevelConfinerTest, TheFootprintIsTheViewOnThePlayPlane) {
    // The area is large enough to need no correction, so the corners are the target (2, 1) minus
    // and plus 5.
    confiner->SetConfiner(MakeConfiner({100, 100}));
    target->SetPosition({2, 1, 0});
    Frame();
    const Quadrangle& q = confiner->WorldViewQuadrangle;
    EXPECT_NEAR(q.bottomLeft.x, -3.0f, 1e-3f);
    EXPECT_NEAR(q.bottomLeft.y, -4.0f, 1e-3f);
    EXPECT_NEAR(q.topRight.x, 7.0f, 1e-3f);
    EXPECT_NEAR(q.topRight.y, 6.0f, 1e-3f);
}

TEST_F(CamrigLevelConfinerTest, WithoutAShapeItDoesNothing) {
    target->SetPosition({50, 50, 0});
    Frame();
    EXPECT_NEAR(camera->transform()->position().x, 50.0f, 1e-3f);
    // A composite with no box beside it has no shape, and must act like no confiner at all.
    confiner->SetConfiner(engine::GameObject::Create("Empty")->AddComponent<engine::CompositeCollider2D>());
    Frame();
    EXPECT_NEAR(camera->transform()->position().x, 50.0f, 1e-3f);
}

}  // namespace
