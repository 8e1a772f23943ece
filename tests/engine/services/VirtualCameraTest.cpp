// VirtualCamera: the lens, the pipeline stages and the extensions called after each.
#include "engine/services/VirtualCamera.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/CameraBrain.h"
#include "engine/services/CameraExtension.h"
#include "engine/services/CameraNoise.h"
#include "engine/services/FramingBody.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Records each call and, after the noise stage, adds a fixed correction.
class RecordingExtension : public CameraExtension {
public:
    // Both lists grow by one entry per call, so index i in each belongs to the same stage;
    // `aspect` holds only the latest value.
    std::vector<CameraStage> stages;
    std::vector<Vector3> rawPositions;
    float aspect = 0.0f;
    Vector3 correction;

    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        stages.push_back(stage);
        rawPositions.push_back(state.rawPosition);
        aspect = state.lens.aspect;
        // Added in a single stage, so it counts once a frame; adding it on every call would count
        // it once per stage. The state is passed by reference, which is how the change reaches the
        // camera.
        if (stage == CameraStage::Noise) state.positionCorrection += correction;
    }
};

class VirtualCameraTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        // A fixed, recognisable value that the stage test expects to find again in the lens state.
        camera->SetAspect(0.5f);
        cam->AddComponent<CameraBrain>();
        GameObject* rig = GameObject::Create("Rig");
        virtualCamera = rig->AddComponent<VirtualCamera>();
    }

    Camera* camera = nullptr;
    VirtualCamera* virtualCamera = nullptr;
};

TEST_F(VirtualCameraTest, FieldOfViewKeepsToAValidRange) {
    struct Case {
        float set, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Finite values are clamped to 0.01 and 179, so -5 gives 0.01. Values that are not finite all
    // give 179, even -inf, which a plain clamp would turn into 0.01; they have to be caught before
    // the clamp, since comparisons with NaN are false.
    const Case cases[] = {{30, 30}, {0, 0.01f}, {-5, 0.01f}, {500, 179}, {nan, 179}, {inf, 179}, {-inf, 179}};
    for (const Case& c : cases) {
        virtualCamera->SetFieldOfView(c.set);
        EXPECT_FLOAT_EQ(virtualCamera->fieldOfView(), c.expected) << c.set;
    }
}

// One frame must give exactly these four calls. The rig has no body component, so the raw position
// stays at the rig's own x of 1 through all the stages.
TEST_F(VirtualCameraTest, ExtensionsHearEveryStageInOrderWithTheState) {
    auto* ext = virtualCamera->gameObject()->AddComponent<RecordingExtension>();
    virtualCamera->transform()->SetPosition({1, 2, -10});
    Frame();
    const std::vector<CameraStage> expected = {CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                               CameraStage::Finalize};
    EXPECT_EQ(ext->stages, expected);
    EXPECT_FLOAT_EQ(ext->aspect, 0.5f);
    for (Vector3 p : ext->rawPositions) EXPECT_FLOAT_EQ(p.x, 1.0f);
}

TEST_F(VirtualCameraTest, ADisabledExtensionIsNotCalled) {
    auto* ext = virtualCamera->gameObject()->AddComponent<RecordingExtension>();
    ext->SetEnabled(false);
    Frame();
    EXPECT_TRUE(ext->stages.empty());
}

// The target is at the origin, so framing alone puts the rig at x = 0 and z = -10, and the
// correction of 0.5 may show only on the real camera. Two frames are stepped because a correction
// that leaked into the rig could show itself in the next one.
TEST_F(VirtualCameraTest, CorrectionsMoveTheCameraButNotTheRig) {
    GameObject* target = GameObject::Create("Target");
    virtualCamera->SetFollow(target->transform());
    virtualCamera->gameObject()->AddComponent<FramingBody>()->SetCameraDistance(10);
    auto* ext = virtualCamera->gameObject()->AddComponent<RecordingExtension>();
    ext->correction = {0.5f, 0, 0};
    Frame();
    Frame();
    EXPECT_NEAR(camera->transform()->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(virtualCamera->transform()->position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(virtualCamera->transform()->position().z, -10.0f, 1e-5f);
}

// Sixty frames are enough for several swings at these frequencies. The largest offset to either
// side must pass 0.1 on x, which proves real movement, but stay within 0.2 on x and 0.1 on y, give
// or take rounding. With the gain at zero the camera has to return to the rig's x of 0 on the very
// next frame, with nothing left over from the last swing.
TEST_F(VirtualCameraTest, NoiseWobblesWithinItsAmplitudeAndStillsAtZeroGain) {
    auto* noise = virtualCamera->gameObject()->AddComponent<CameraNoise>();
    noise->SetAmplitude({0.2f, 0.1f, 0});
    noise->SetFrequency({3, 2, 1});
    float largestX = 0.0f, largestY = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        largestX = std::max(largestX, std::fabs(camera->transform()->position().x));
        largestY = std::max(largestY, std::fabs(camera->transform()->position().y));
    }
    EXPECT_GT(largestX, 0.1f);
    EXPECT_LE(largestX, 0.2f + 1e-5f);
    EXPECT_LE(largestY, 0.1f + 1e-5f);
    noise->SetAmplitudeGain(0.0f);
    Frame();
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 0.0f);
}

}  // namespace
