// The camera's data: the default settings asset and the camera-rig template work together.
#include <memory>

#include "engine/render/Screen.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Instantiate.h"
#include "game/knife/CameraController.h"
#include "game/knife/CameraSettings.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

// The assets are loaded by path as a level would, so a broken reference or an unusable value in
// the data shows up here.
class CameraRigAssetsTest : public testing_support::TestWorld {};

TEST_F(CameraRigAssetsTest, TheRigFollowsItsTargetWithTheDefaultSettings) {
    // On this portrait screen zoom 1 means 25 degrees, which the field of view check at the end
    // relies on.
    engine::Screen::SetResolution(1080, 1920);
    const CameraSettings* settings = engine::Assets::Load<CameraSettings>("tuning/camera/Default");
    ASSERT_NE(settings, nullptr);
    const CameraSettingsData data = *settings;
    EXPECT_GT(data.distance, 0.0f);
    EXPECT_LE(data.minZoom, data.zoom);
    EXPECT_LE(data.zoom, data.maxZoom);

    engine::GameObject* original = engine::Assets::LoadTemplate("templates/camera/CameraRig");
    ASSERT_NE(original, nullptr);
    engine::GameObject* rig = engine::Instantiate(original, nullptr);
    auto* controller = rig->GetComponent<CameraController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->FramingTransposer(), nullptr);
    // After copying, the camera must follow the virtual target that the copied controller moves,
    // or the view would stay still.
    EXPECT_EQ(controller->defaultCamera->follow(), controller->VirtualTarget()->transform());

    controller->Init(*settings, CameraMode::Default);
    engine::GameObject* knife = engine::GameObject::Create("Knife");
    knife->transform()->SetPosition({6, 3, 0});
    controller->SetTarget(knife);
    // Full follow strength from the first frame leaves the 240 frames for the easing to settle
    // within the tolerances.
    controller->accelerationMult = 2.0f;
    Frames(240);
    // The view frames the knife where the settings put it on screen, at their distance.
    const Vector3 viewport = controller->camera->WorldToViewportPoint(knife->transform()->position());
    EXPECT_NEAR(viewport.x, data.offset.x, 0.01f);
    // Viewport y grows upward from the bottom while the settings' offset is measured from the top,
    // so an offset of 0.6 appears at 0.4.
    EXPECT_NEAR(viewport.y, 1.0f - data.offset.y, 0.01f);
    EXPECT_NEAR(viewport.z, data.distance, 0.01f);
    EXPECT_NEAR(controller->camera->fieldOfView(), 25.0f * data.zoom, 0.01f);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

}  // namespace
