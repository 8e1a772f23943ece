/*
 * Checks that a knife sticking inside a rectangular area activates the area's target. Each test
 * places the knife on a large wall with StickAt and reads the activations the recording target
 * collected. Whether repeated sticks count depends on checkOnce, and enabling the area again
 * allows one more.
 */
#include "game/world/objects/activation/StuckTriggerActivator.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "game/knife/KnifeController.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/game/world/objects/activation/ActivationRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

class StuckTriggerActivatorTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        rig = std::make_unique<knife_test::InputRig>();
        // The wall reaches from -10 to 10 on both axes, so the points inside and outside the area
        // all lie on the same surface.
        wall = knife_test::MakeSurface("Wall", {0, 0, 0}, {20, 20, 1}, nullptr, false);
        knife = knife_test::MakeKnife();
        rig->controller->SetKnife(knife);
        target = ActivationRecorder::Make("Door");
        auto* go = engine::GameObject::Create("Area");
        go->SetActive(false);
        go->transform()->SetPosition({5, 5, 0});
        area = go->AddComponent<StuckTriggerActivator>();
        // Centred on (5, 5), a size of 2 by 2 covers 4 to 6 on each axis.
        area->size = {2, 2};
        area->objectToActivate = target;
        go->SetActive(true);
    }
    // Puts the knife in place at once, without a throw. A call counts as a new stick even when the
    // knife is already at that point.
    void StickAt(Vector3 p) { knife->PlaceTo(knife_test::PointOn(wall->transform(), p, Vector3::up())); }

    std::unique_ptr<knife_test::InputRig> rig;
    engine::GameObject* wall = nullptr;
    Knife* knife = nullptr;
    ActivationRecorder* target = nullptr;
    StuckTriggerActivator* area = nullptr;
};

TEST_F(StuckTriggerActivatorTest, WithCheckOnceOnlyTheFirstStickInsideFiresPerEnable) {
    StickAt({0, 0, 0});  // outside
    EXPECT_TRUE(target->activations.empty());
    StickAt({5, 5, 0});
    StickAt({5.5f, 4.5f, 0});
    ASSERT_EQ(target->activations.size(), 1u);
    EXPECT_EQ(target->activations[0], area->gameObject());
    area->SetEnabled(false);
    StickAt({5, 5, 0});
    EXPECT_EQ(target->activations.size(), 1u) << "not listening while disabled";
    area->SetEnabled(true);
    StickAt({5, 5, 0});
    StickAt({5, 5, 0});
    // One activation from before the area was disabled and one since: enabling it again re-arms
    // the single check, and the second stick is ignored.
    EXPECT_EQ(target->activations.size(), 2u);
}

TEST_F(StuckTriggerActivatorTest, WithoutCheckOnceEveryStickInsideFiresAndTheHighEdgeIsOutside) {
    area->checkOnce = false;
    StickAt({4, 4, 0});  // the low corner belongs to the area
    StickAt({6, 5, 0});  // the high edge does not
    StickAt({5, 5, 0});
    // The sticks at (4, 4) and (5, 5) count and the one at x = 6 does not, so the range on an axis
    // is 4 <= x < 6. Areas placed edge to edge thus do not share a border point.
    EXPECT_EQ(target->activations.size(), 2u);
    area->objectToActivate = nullptr;
    StickAt({5, 5, 0});  // no target: nothing, no crash
    EXPECT_EQ(target->activations.size(), 2u);
}

}  // namespace
