// The telescopic arm: extended as asked, stopped by the obstacle its sensor last hit, and kept
// retracted before the first hit or when asked for less than nothing.
#include "game/world/objects/platforms/TelescopicObjectController.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/GameObject.h"
#include "game/world/triggers/PhysicsCastSensor.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

// Builds a telescope whose arm and tip hang under one root, with a sensor casting upwards from it.
// A test sets a length, runs a frame, and reads the tip's local position and the arm's scale. The
// sensor's last hit is the shared state: it caps the extension, so Cast must follow the placing of
// a ceiling.
class TelescopicObjectControllerTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* root = engine::GameObject::Create("Telescope");
        sensor = root->AddComponent<PhysicsCastSensor>();
        sensor->mask = 1u << kWallLayer;
        sensor->root = root->transform();
        sensor->castCoolDown = 1000.0f;  // cast by hand only
        sensor->rays = {SerializedRay({0, 0, 0}, {0, 20, 0})};
        arm = engine::GameObject::Create("Arm");
        arm->transform()->SetParent(root->transform(), false);
        tip = engine::GameObject::Create("Tip");
        tip->transform()->SetParent(root->transform(), false);
        telescope = root->AddComponent<TelescopicObjectController>();
        telescope->telescopeObject = arm->transform();
        telescope->endObject = tip->transform();
        telescope->raycastSensor = sensor;
        telescope->posOffset = {0, 0.5f, 0};
        telescope->moveAxis = {0, 2, 0};
        telescope->multiplier = 2.0f;
    }
    void Ceiling(float y) {
        auto* wall = engine::GameObject::Create("Ceiling");
        wall->SetLayer(kWallLayer);
        // The box is 1 high, so raising its centre by half puts its underside at y: Ceiling(6) is
        // hit 6 above the root.
        wall->transform()->SetPosition({0, y + 0.5f, 0});
        wall->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 1});
    }
    static constexpr int kWallLayer = 12;
    PhysicsCastSensor* sensor = nullptr;
    TelescopicObjectController* telescope = nullptr;
    engine::GameObject* arm = nullptr;
    engine::GameObject* tip = nullptr;
};

TEST_F(TelescopicObjectControllerTest, TheArmExtendsUpToTheObstacleItLastSensed) {
    telescope->SetMaxLength(1.0f);
    Frame();
    // Retracted means the tip rests at posOffset and the arm keeps its scale of 1, even though a
    // length of 1 was asked for.
    EXPECT_EQ(tip->transform()->localPosition(), Vector3(0, 0.5f, 0)) << "no hit yet: retracted";
    EXPECT_EQ(arm->transform()->localScale(), Vector3::one());

    Ceiling(6.0f);
    sensor->Cast();
    struct Case {
        const char* name;
        float length;
        float extension;
    };
    // The multiplier of 2 comes before the limits: 1 becomes 2, 5 becomes 10 and is cut to 6, and
    // -3 becomes -6 and is raised to 0.
    const Case cases[] = {
        {"as asked, times the multiplier", 1.0f, 2.0f},
        {"stopped at the hit distance", 5.0f, 6.0f},
        {"nothing below zero", -3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        telescope->SetMaxLength(c.length);
        Frame();
        EXPECT_NEAR(tip->transform()->localPosition().y, 0.5f + c.extension, 1e-4f);
        // The axis is not normalised: its y of 2 counts in full, so an extension of 2 gives a
        // scale of 1 + 2 x 2 = 5 while the tip moves by only 2.
        EXPECT_NEAR(arm->transform()->localScale().y, 1.0f + 2.0f * c.extension, 1e-4f) << "the axis as set";
        EXPECT_EQ(arm->transform()->localScale().x, 1.0f);
    }
}

}  // namespace
