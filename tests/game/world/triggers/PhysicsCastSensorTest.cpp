/*
 * Checks a sensor that casts a list of rays against one wall and reports the first hit by event,
 * status flag and stored hit. The fixture puts the wall alone on its layer, points the sensor's
 * mask at that layer and collects the collider of each raised event. Most tests call the cast
 * directly and compare the status with the number of events; the cool-down test lets passing
 * frames drive the casts instead.
 */
#include "game/world/triggers/PhysicsCastSensor.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

constexpr int kWallLayer = 12;

class PhysicsCastSensorTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        wall = engine::GameObject::Create("Wall");
        wall->SetLayer(kWallLayer);
        wall->transform()->SetPosition({5, 0, 0});
        // The wall fills x from 4.5 to 5.5 and y from -5 to 5, which gives the 4.5 and 5.0
        // expected as hit points below.
        wall->transform()->SetLocalScale({1, 10, 1});
        wall->AddComponent<engine::BoxCollider>();
        auto* go = engine::GameObject::Create("Mob");
        sensor = go->AddComponent<PhysicsCastSensor>();
        sensor->mask = 1u << kWallLayer;
        // The root is the sensor's own transform, so turning the sensor also turns rays given in
        // root space.
        sensor->root = go->transform();
        sensor->CastHit.Subscribe([this](const engine::RaycastHit& hit) { hits.push_back(hit.collider); });
    }
    engine::GameObject* wall = nullptr;
    PhysicsCastSensor* sensor = nullptr;
    std::vector<engine::Collider*> hits;
};

TEST_F(PhysicsCastSensorTest, FirstRayThatHitsWinsAndRaisesOnce) {
    // The first ray points away from the wall, while the second and third both meet it; still only
    // one event may come.
    sensor->rays = {SerializedRay({0, 0, 0}, {-3, 0, 0}), SerializedRay({0, 0, 0}, {10, 0, 0}),
                    SerializedRay({0, 1, 0}, {10, 0, 0})};
    sensor->Cast();
    EXPECT_TRUE(sensor->DetectionStatus());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], wall->GetComponent<engine::BoxCollider>());
    EXPECT_NEAR(sensor->LastCastHit().point.x, 4.5f, 1e-3f);
}

TEST_F(PhysicsCastSensorTest, NoHitClearsStatusButKeepsTheLastHit) {
    sensor->rays = {SerializedRay({0, 0, 0}, {10, 0, 0})};
    sensor->Cast();
    ASSERT_TRUE(sensor->DetectionStatus());
    sensor->rays = {SerializedRay({0, 0, 0}, {0, 10, 0})};
    sensor->Cast();
    EXPECT_FALSE(sensor->DetectionStatus());
    // The count stays at the one from the first cast, so a miss raises no event.
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_NEAR(sensor->LastCastHit().point.x, 4.5f, 1e-3f);
    // Other layers are not seen; a short ray does not reach.
    sensor->mask = 1u;
    sensor->rays = {SerializedRay({0, 0, 0}, {10, 0, 0})};
    sensor->Cast();
    EXPECT_FALSE(sensor->DetectionStatus());
    // The wall's layer is restored first, so that only the length of 3, short of the face at 4.5,
    // can explain the miss.
    sensor->mask = 1u << kWallLayer;
    sensor->rays = {SerializedRay({0, 0, 0}, {1, 0, 0})};
    sensor->rays[0].length = 3;
    sensor->Cast();
    EXPECT_FALSE(sensor->DetectionStatus());
}

TEST_F(PhysicsCastSensorTest, RaySpacesTable) {
    // The sensor stands at (5, 5, 0) turned by 90 degrees; the wall is at x = 5 from y = -5 to 5.
    sensor->transform()->SetPosition({5, 5, 0});
    sensor->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));
    sensor->rays = {SerializedRay({1, 0, 0}, {0, -20, 0})};
    // If the offset were turned too, the ray would start at (5, 6, 0) and hit the wall's top.
    sensor->positionLocalSpace = true;  // starts at (6, 5, 0), direction unturned: misses the wall's side
    sensor->Cast();
    EXPECT_FALSE(sensor->DetectionStatus());
    sensor->rays = {SerializedRay({0, 0, 0}, {0, -20, 0})};  // from (5, 5, 0) straight down: the wall's top
    sensor->Cast();
    ASSERT_TRUE(sensor->DetectionStatus());
    EXPECT_NEAR(sensor->LastCastHit().point.y, 5.0f, 1e-3f);

    // In root space the origin and direction turn with the root: (1, 0, 0) -> (5, 6, 0), -y -> +x.
    sensor->positionLocalSpace = false;
    // Only the position is reset; the 90 degree turn stays and is what the next two rays test.
    sensor->transform()->SetPosition({0, 0, 0});
    sensor->rays = {SerializedRay({0, 1, 0}, {0, 20, 0})};  // starts at (-1, 0, 0), goes -x
    sensor->Cast();
    EXPECT_FALSE(sensor->DetectionStatus());
    sensor->rays = {SerializedRay({0, 1, 0}, {0, -20, 0})};  // goes +x into the wall
    sensor->Cast();
    ASSERT_TRUE(sensor->DetectionStatus());
    EXPECT_NEAR(sensor->LastCastHit().point.x, 4.5f, 1e-3f);
}

TEST_F(PhysicsCastSensorTest, SphereCastUsesItsRadius) {
    // The ray runs 0.8 above the wall's top at y = 5, so a sphere of radius 1 reaches 0.2 below
    // that edge.
    sensor->rays = {SerializedRay({0, 5.8f, 0}, {10, 0, 0})};  // passes just above the wall
    sensor->Cast();
    EXPECT_FALSE(sensor->DetectionStatus());
    sensor->useSpherecast = true;
    sensor->sphereCastRadius = 1.0f;
    sensor->Cast();
    EXPECT_TRUE(sensor->DetectionStatus());
}

TEST_F(PhysicsCastSensorTest, CoolDownLimitsTheCastRate) {
    sensor->rays = {SerializedRay({0, 0, 0}, {10, 0, 0})};
    sensor->castCoolDown = 0.5f;
    Frames(60 * 3);  // three seconds
    // At most twice per second, also after the first seconds.
    EXPECT_GE(hits.size(), 5u);
    // Three seconds at 0.5 s per cast make six; the lower bound of five leaves room for where the
    // first cast falls.
    EXPECT_LE(hits.size(), 6u);
    // Emptied so that the checks below see only casts made after the deactivation.
    hits.clear();
    sensor->Deactivate();
    Frames(60);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(sensor->DetectionStatus()) << "a deactivated sensor keeps its status";
    sensor->Activate();
    Frames(60);
    EXPECT_GE(hits.size(), 1u);
}

}  // namespace
