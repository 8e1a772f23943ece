// CameraBrain: the scene camera shows the enabled virtual camera of highest priority.
#include "engine/services/CameraBrain.h"

#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace engine;

// Puts the scene camera and its brain on one object. Tests change virtual cameras, step a frame
// and read the result from the scene camera.
class CameraBrainTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        GameObject* go = GameObject::Create("Main Camera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }
    // Gives each virtual camera an object of its own. Tests use a different x for each, so the
    // scene camera's x tells which one is shown.
    VirtualCamera* AddVirtualCamera(const char* name, int priority, Vector3 position, float fov) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        v->SetFieldOfView(fov);
        return v;
    }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, ShowsTheHighestPriorityEnabledCamera) {
    VirtualCamera* low = AddVirtualCamera("Low", 5, {1, 0, -10}, 40);
    // Added between the other two, so a brain that took the first or the last camera added would
    // fail.
    VirtualCamera* high = AddVirtualCamera("High", 20, {2, 0, -10}, 30);
    AddVirtualCamera("Middle", 10, {3, 0, -10}, 50);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), high);
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 2.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 30.0f);

    high->SetEnabled(false);
    // Low was added with 5, below Middle's 10. It wins at 30 only if the brain uses the current
    // priority and not the one it had when enabled.
    low->SetPriority(30);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), low);
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.0f);
}

TEST_F(CameraBrainTest, OfEqualPrioritiesTheOneEnabledLastWins) {
    VirtualCamera* first = AddVirtualCamera("First", 10, {1, 0, -10}, 40);
    VirtualCamera* second = AddVirtualCamera("Second", 10, {2, 0, -10}, 40);
    Frame();
    // Both were enabled on being added, so the later one leads until First is switched off and on
    // again.
    EXPECT_EQ(brain->activeVirtualCamera(), second);
    first->SetEnabled(false);
    first->SetEnabled(true);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), first);
}

TEST_F(CameraBrainTest, InactiveObjectsAndDisabledCamerasAreNotShown) {
    VirtualCamera* shown = AddVirtualCamera("Shown", 1, {1, 0, -10}, 40);
    VirtualCamera* hidden = AddVirtualCamera("Hidden", 50, {2, 0, -10}, 40);
    // Switches off the object while the component stays enabled; the brain has to take both into
    // account.
    hidden->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(brain->activeVirtualCamera(), shown);
    shown->SetEnabled(false);
    Frame();
    // With no candidate left the active camera is null, so callers of activeVirtualCamera must be
    // ready for that.
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 1.0f);  // left where it was
}

TEST_F(CameraBrainTest, ADisabledBrainLeavesTheCameraAlone) {
    VirtualCamera* v = AddVirtualCamera("V", 10, {1, 2, -10}, 35);
    Frame();
    brain->SetEnabled(false);
    // Moves the source while the brain is off: the scene camera must stay at x 1, then catch up to
    // 7 in the first frame after the brain is enabled again.
    v->transform()->SetPosition({7, 7, -10});
    Frame();
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 1.0f);
    brain->SetEnabled(true);
    Frame();
    EXPECT_FLOAT_EQ(camera->transform()->position().x, 7.0f);
}

TEST_F(CameraBrainTest, CopiesOrientationAndClipPlanes) {
    VirtualCamera* v = AddVirtualCamera("V", 10, {0, 0, -10}, 35);
    v->transform()->SetEulerAngles({10, 20, 0});
    Frame();
    EXPECT_TRUE(camera->transform()->rotation() == Quaternion::Euler(10, 20, 0));
    // Compared with the virtual camera's own lens, not with literals, so the test holds if the
    // default planes change.
    EXPECT_FLOAT_EQ(camera->nearClipPlane(), v->lens().nearClipPlane);
    EXPECT_FLOAT_EQ(camera->farClipPlane(), v->lens().farClipPlane);
}

}  // namespace
