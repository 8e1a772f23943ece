/*
 * Checks that visibility events and status follow a renderer as its object moves in and out of a
 * camera's view. The renderer's state changes when the camera culls, so a test moves the object,
 * steps a frame and only then reads the result. The notifier turns changes into counted events,
 * while the status provider is simply asked.
 */
#include "game/world/triggers/VisibilityNotifier.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/GameObject.h"
#include "game/world/triggers/VisibilityStatusProvider.h"
#include "tests/support/TestWorld.h"

namespace {

class VisibilityNotifierTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* cam = engine::GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        target = engine::GameObject::Create("Coin");
        target->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Box());
        renderer = target->AddComponent<engine::MeshRenderer>();
        Frame();  // the camera culls once
    }
    VisibilityNotifier* AddNotifier() {
        auto* n = target->AddComponent<VisibilityNotifier>();
        // The listeners come after the component is added, so anything raised during the adding
        // goes uncounted. The tests then disable and enable it to get an enable they can count.
        n->OnVisible.AddListener([this] { ++visible; });
        n->OnInvisible.AddListener([this] { ++invisible; });
        return n;
    }
    engine::GameObject* target = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    int visible = 0;
    int invisible = 0;
};

TEST_F(VisibilityNotifierTest, FollowsTheRendererInAndOutOfView) {
    ASSERT_TRUE(renderer->isVisible());
    VisibilityNotifier* n = AddNotifier();
    n->SetEnabled(false);
    n->SetEnabled(true);  // enabled on screen
    EXPECT_TRUE(n->IsVisible());
    EXPECT_EQ(visible, 1);
    target->transform()->SetPosition({100, 0, 0});
    Frame();
    EXPECT_FALSE(n->IsVisible());
    // A total of one also shows that the earlier disabling, done while on screen, raised nothing.
    EXPECT_EQ(invisible, 1);
    target->transform()->SetPosition({0, 0, 0});
    Frame();
    EXPECT_TRUE(n->IsVisible());
    EXPECT_EQ(visible, 2);
}

TEST_F(VisibilityNotifierTest, EnabledOffScreenRaisesInvisible) {
    target->transform()->SetPosition({100, 0, 0});
    // Culled before the notifier exists, so the event can only come from enabling and not from a
    // change of view.
    Frame();
    VisibilityNotifier* n = AddNotifier();
    n->SetEnabled(false);
    n->SetEnabled(true);
    EXPECT_FALSE(n->IsVisible());
    EXPECT_EQ(invisible, 1);
    EXPECT_EQ(visible, 0);
}

TEST_F(VisibilityNotifierTest, StatusProviderReadsItsRenderer) {
    auto* provider = engine::GameObject::Create("Radar")->AddComponent<VisibilityStatusProvider>();
    EXPECT_FALSE(provider->IsVisible()) << "no renderer set";
    provider->provider = renderer;
    // No frame is stepped after the assignment: the provider reads the renderer's present state.
    EXPECT_TRUE(provider->IsVisible());
    target->transform()->SetPosition({100, 0, 0});
    Frame();
    EXPECT_FALSE(provider->IsVisible());
}

}  // namespace
