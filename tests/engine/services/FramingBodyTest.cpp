// FramingBody: the followed target appears at the chosen screen point, at the chosen
// distance, and the camera eases toward its place with the damping time.
#include "engine/services/FramingBody.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/CameraBrain.h"
#include "engine/services/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Builds a main camera with a brain, a target, and a rig that carries both the virtual camera and
// the framing body. The tests change the target or the rig, step a frame and then read the real
// camera, so they cover the whole path and not just the body.
class FramingBodyTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        cam->AddComponent<CameraBrain>();
        target = GameObject::Create("Target")->transform();
        GameObject* rig = GameObject::Create("Rig");
        virtualCamera = rig->AddComponent<VirtualCamera>();
        body = rig->AddComponent<FramingBody>();
        virtualCamera->SetFollow(target);
    }

    Camera* camera = nullptr;
    Transform* target = nullptr;
    VirtualCamera* virtualCamera = nullptr;
    FramingBody* body = nullptr;
};

struct FramingCase {
    float screenX, screenY, distance, fov;
    int width, height;
    Vector3 euler;
    Vector3 target;
};

TEST_F(FramingBodyTest, TargetSitsAtTheScreenPointAtTheDistance) {
    // The rows go from a centred target to off-centre points in portrait and landscape, and end
    // with a turned rig, where the offset must follow the camera's own axes rather than the
    // world's.
    const FramingCase cases[] = {
        {0.5f, 0.5f, 20, 25, 1080, 1920, {0, 0, 0}, {0, 0, 0}},
        {0.3f, 0.6f, 20, 25, 1080, 1920, {0, 0, 0}, {4, -2, 0}},
        {0.7f, 0.25f, 12, 40, 1920, 1080, {0, 0, 0}, {-3, 5, 0}},
        {0.65f, 0.4f, 15, 30, 1080, 1920, {10, -15, 0}, {1, 1, 0}},
    };
    for (const FramingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screenX << ", " << c.screenY);
        // Set before the frame is stepped, because the aspect ratio decides how far sideways the
        // camera must stand for a given screen X.
        Screen::SetResolution(c.width, c.height);
        body->SetScreenX(c.screenX);
        body->SetScreenY(c.screenY);
        body->SetCameraDistance(c.distance);
        virtualCamera->SetFieldOfView(c.fov);
        virtualCamera->transform()->SetEulerAngles(c.euler);
        target->SetPosition(c.target);
        // Re-enabling makes it go live afresh, so it takes its place without damping.
        virtualCamera->SetEnabled(false);
        virtualCamera->SetEnabled(true);
        Frame();
        const Vector3 viewport = camera->WorldToViewportPoint(c.target);
        EXPECT_NEAR(viewport.x, c.screenX, 1e-4f);
        // In the second row screen Y is 0.6, so the viewport Y must be 0.4.
        EXPECT_NEAR(viewport.y, 1.0f - c.screenY, 1e-4f);  // screen Y counts from the top
        EXPECT_NEAR(viewport.z, c.distance, 1e-3f);
    }
}

// Damping is left at its default, which must therefore mean none. The unturned camera looks along
// +z, so a target at (5, 3, 0) and a distance of 10 put it at (5, 3, -10).
TEST_F(FramingBodyTest, FollowsAtOnceWithoutDamping) {
    body->SetCameraDistance(10);
    Frame();
    target->SetPosition({5, 3, 0});
    Frame();
    EXPECT_NEAR(camera->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(camera->transform()->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(camera->transform()->position().z, -10.0f, 1e-4f);
}

// The first frame places the camera on the target at the origin, so the jump to x = 10 leaves a
// gap of 10 to close. After 30 frames, which make 0.5 s, one percent of it is left: 10 - 0.1 =
// 9.9. A single frame closes about 14 percent, or 1.4, which is why the bound after one frame is
// 2.
TEST_F(FramingBodyTest, DampingClosesAllButOnePercentInItsTime) {
    body->SetCameraDistance(10);
    body->SetDamping({0.5f, 0.0f, 0.0f});
    Frame();
    target->SetPosition({10, 4, 0});
    Frame();
    const float afterOne = camera->transform()->position().x;
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_LT(afterOne, 2.0f);
    EXPECT_NEAR(camera->transform()->position().y, 4.0f, 1e-4f);  // no damping on y
    Frames(29);                                                   // 0.5 s in all
    EXPECT_NEAR(camera->transform()->position().x, 9.9f, 0.01f);
}

TEST(FramingBodyDamp, FractionTable) {
    struct Case {
        float seconds, dt, fraction;
    };
    // The values fit 1 - 0.01^(dt / seconds): with 2 s of damping and a step of 1 s that is 1 -
    // 0.1 = 0.9. Zero damping closes the whole gap even though the quotient has no value there,
    // and a zero step closes nothing.
    const Case cases[] = {{0.0f, 0.016f, 1.0f}, {1.0f, 1.0f, 0.99f}, {1.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.9f}};
    for (const Case& c : cases)
        EXPECT_NEAR(FramingBody::DampFraction(c.seconds, c.dt), c.fraction, 1e-4f)
            << c.seconds << " " << c.dt;
}

}  // namespace
