// CamrigShake: shakes and hits play as a camera offset and always end at rest.
#include "game/knife/CamrigShake.h"

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/CameraBrain.h"
#include "engine/services/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::AnimationCurve;
using engine::Vector3;

class CamrigShakeTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        camera = cam->AddComponent<engine::Camera>();
        cam->AddComponent<engine::CameraBrain>();
        engine::GameObject* rig = engine::GameObject::Create("DefaultCamera");
        rig->AddComponent<engine::VirtualCamera>();
        shake = rig->AddComponent<CamrigShake>();
    }
    // Frames until the offset is back at zero (at most `limit`).
    int FramesUntilRest(int limit = 120) {
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (shake->offset == Vector3::zero()) return n;
        }
        return -1;
    }

    engine::Camera* camera = nullptr;
    CamrigShake* shake = nullptr;
};

TEST_F(CamrigShakeTest, AHitRunsItsCurveAlongTheDirectionThenRests) {
    shake->hit = AnimationCurve({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.3f, 0.0f}});
    shake->Hit({3, 4});
    Frames(9);  // 0.15 s: the peak
    EXPECT_NEAR(shake->offset.x, 0.6f, 0.05f);
    EXPECT_NEAR(shake->offset.y, 0.8f, 0.05f);
    // About 0.3 s (18 frames) plus one: 9 already ran.
    const int more = FramesUntilRest();
    EXPECT_GE(more, 9);
    EXPECT_LE(more, 11);
}

TEST_F(CamrigShakeTest, AShakeLastsAsLongAsItsLongerCurve) {
    shake->shakeX = AnimationCurve::Constant(0.0f, 0.2f, 0.1f);
    shake->shakeY = AnimationCurve::Constant(0.0f, 0.5f, -0.2f);
    shake->Shake();
    EXPECT_EQ(shake->offset, Vector3(0.1f, -0.2f, 0.0f));
    Frames(24);  // 0.4 s: x holds its last value, y still runs
    EXPECT_FLOAT_EQ(shake->offset.y, -0.2f);
    const int more = FramesUntilRest();
    EXPECT_GE(more, 6);
    EXPECT_LE(more, 8);
}

TEST_F(CamrigShakeTest, OverlappingShakesEndWhenTheLaterOneEnds) {
    shake->shakeX = AnimationCurve::Constant(0.0f, 0.3f, 0.5f);
    shake->Shake();
    Frames(10);
    shake->Shake();  // its end is 10 frames after the first one's
    Frames(12);      // the first has ended; the second still writes its offset
    EXPECT_FLOAT_EQ(shake->offset.x, 0.5f);
    const int more = FramesUntilRest();
    EXPECT_GE(more, 6);
    EXPECT_LE(more, 9);
}

TEST_F(CamrigShakeTest, DisablingRestsTheCamera) {
    shake->shakeX = AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    shake->Shake();
    shake->SetEnabled(false);
    EXPECT_EQ(shake->offset, Vector3::zero());
}

TEST_F(CamrigShakeTest, TheOffsetIsAddedInCameraSpaceAfterItsStage) {
    shake->offset = {1, 0, 0};
    engine::VirtualCamera& rig = *shake->GetComponent<engine::VirtualCamera>();
    engine::CameraState state;
    state.rawOrientation = engine::Quaternion::Euler(0, 90, 0);  // camera right is world -z
    shake->PostPipelineStageCallback(rig, engine::CameraStage::Body, state, 0.016f);
    EXPECT_EQ(state.positionCorrection, Vector3::zero());
    shake->PostPipelineStageCallback(rig, engine::CameraStage::Aim, state, 0.016f);
    EXPECT_NEAR(state.positionCorrection.z, -1.0f, 1e-5f);
    EXPECT_NEAR(state.referenceLookAt.z, -1.0f, 1e-5f);

    shake->offset = {0, 0.25f, 0};
    shake->GetComponent<engine::VirtualCamera>()->transform()->SetRotation(engine::Quaternion::identity());
    Frame();
    EXPECT_NEAR(camera->transform()->position().y, 0.25f, 1e-5f);
}

}  // namespace
