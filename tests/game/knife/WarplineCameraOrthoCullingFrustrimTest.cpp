// WarplineCameraOrthoCullingFrustrim: the camera culls against a fixed box around itself.
#include "game/knife/WarplineCameraOrthoCullingFrustrim.h"

#include "engine/core/Vector4.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class WarplineCameraOrthoCullingFrustrimTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        // Away from the origin and turned by 30 degrees, so a box left at the origin or lined up
        // with the world axes would fail the cases.
        go->transform()->SetPositionAndRotation({5, 2, -20}, engine::Quaternion::Euler(0, 30, 0));
        camera = go->AddComponent<engine::Camera>();
        culling = go->AddComponent<WarplineCameraOrthoCullingFrustrim>();
        culling->camera = engine::Ref<engine::Camera>(camera);
        // Reaches 10 units to each side of the camera, but half of that, 5, in front and behind.
        culling->cullDistance = 10.0f;
    }
    // Whether a world point falls inside the camera's culling volume.
    bool Culls(Vector3 world) const {
        // A point is inside when x, y and z all lie within -w and w. Comparing with w avoids a
        // division and works for a perspective matrix as well.
        const engine::Vector4 clip = camera->cullingMatrix() * engine::Vector4(world, 1.0f);
        const bool inside = clip.x >= -clip.w && clip.x <= clip.w && clip.y >= -clip.w && clip.y <= clip.w &&
                            clip.z >= -clip.w && clip.z <= clip.w;
        return !inside;
    }
    // Uses the camera's pose at the time of the call, which may be newer than its culling matrix.
    Vector3 AtView(Vector3 local) const { return camera->transform()->TransformPoint(local); }

    engine::Camera* camera = nullptr;
    WarplineCameraOrthoCullingFrustrim* culling = nullptr;
};

TEST_F(WarplineCameraOrthoCullingFrustrimTest, TheBoxIsCentredOnTheCameraBeforeEachCull) {
    Frame();
    struct Case {
        Vector3 view;  // in the camera's own axes
        bool kept;
    };
    // Points lie 0.1 either side of a limit. Those behind the camera are kept too, which a normal
    // view frustum would not do.
    const Case cases[] = {
        {{0, 0, 0.1f}, true},  {{0, 0, -4.9f}, true},  {{0, 0, 4.9f}, true},   {{9.9f, -9.9f, 0}, true},
        {{0, 0, 5.1f}, false}, {{0, 0, -5.1f}, false}, {{10.1f, 0, 0}, false}, {{0, -10.1f, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!Culls(AtView(c.view)), c.kept) << c.view.x << ", " << c.view.y << ", " << c.view.z;
}

TEST_F(WarplineCameraOrthoCullingFrustrimTest, FollowsTheCameraAsItMoves) {
    Frame();
    // The probe point moves 100 units along with the camera while the box stays behind until the
    // next frame.
    camera->transform()->SetPosition({105, 2, -20});
    EXPECT_TRUE(Culls(AtView({0, 0, 1})));  // still last frame's box
    Frame();
    EXPECT_FALSE(Culls(AtView({0, 0, 1})));
}

TEST_F(WarplineCameraOrthoCullingFrustrimTest, DisablingGivesTheCameraItsOwnFrustumBack) {
    Frame();
    culling->SetEnabled(false);
    // Compared exactly: with the override gone, the matrix is plain projection times view again.
    EXPECT_TRUE(camera->cullingMatrix() == camera->projectionMatrix() * camera->worldToCameraMatrix());
}

}  // namespace
