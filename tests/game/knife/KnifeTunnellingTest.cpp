// The shipped knife thrown at full strength never leaves a closed box through a wall and never
// ends with its point inside one, whatever the wall's thickness, the throw's angle or where it
// starts; nor does it pass up through a moving kinematic platform.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/World.h"
#include "game/knife/Knife.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using namespace knife_test;

constexpr float kFullStrength = 24.0f;  // the swipe curve's top, times the knife's mass of 1
constexpr float kHalfInside = 2.5f;     // the box's inner half size
const Vector3 kTipLocal{0.0f, -0.7f, 0.0f};

struct Wall {
    Vector3 center;
    Vector3 size;
    // How far p lies inside the wall's box (negative: outside).
    float Depth(Vector3 p) const {
        const Vector3 d = p - center;
        return std::min({size.x * 0.5f - std::fabs(d.x), size.y * 0.5f - std::fabs(d.y),
                         size.z * 0.5f - std::fabs(d.z)});
    }
};

std::string Describe(Vector3 start, float angle, const char* what, Vector3 where) {
    std::ostringstream s;
    s << "throw from (" << start.x << ", " << start.y << ") at " << angle << " deg: " << what << " at ("
      << where.x << ", " << where.y << ")";
    return s.str();
}

class KnifeTunnellingTest : public testing_support::TestWorld, public testing::WithParamInterface<float> {
protected:
    void TearDown() override {
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
    }

    // A fresh world with the knife layers and a hard (never sticking) material.
    void NewWorld() {
        engine::World::Reset();
        engine::Player::Get().Reset();
        SetKnifeLayers();
        metal = materials.Make({.hardness = 1.0f}, "Metal");
        walls.clear();
    }

    void AddWall(const std::string& name, Vector3 center, Vector3 size) {
        MakeSurface(name, center, size, metal);
        walls.push_back({center, size});
    }

    // Four walls of thickness t around [-h, h] in x and y.
    void BuildBox(float t) {
        const float h = kHalfInside, outer = 2.0f * (h + t);
        AddWall("Left", {-h - t * 0.5f, 0, 0}, {t, outer, 1});
        AddWall("Right", {h + t * 0.5f, 0, 0}, {t, outer, 1});
        AddWall("Floor", {0, -h - t * 0.5f, 0}, {outer, t, 1});
        AddWall("Roof", {0, h + t * 0.5f, 0}, {outer, t, 1});
    }

    // The shipped knife with its point at `start` along `angle`, thrown that way at full
    // strength: blade first, the hardest throw to stop. It is held by a point whose normal faces
    // against the throw, so all its colliders are live from the first step (a knife leaving a
    // surface passes through everything for its first steps).
    Knife* ThrowKnife(Vector3 start, float angle) {
        Knife* knife = MakeTemplateKnife("KitchenKnife", start);
        EXPECT_NE(knife, nullptr);
        if (!knife) return nullptr;
        const float a = angle * engine::Mathf::Deg2Rad;
        const Vector3 direction(std::cos(a), std::sin(a), 0);
        auto* hand = engine::GameObject::Create("Hand");
        knife->PlaceTo(PointOn(hand->transform(), start, -direction));
        knife->Throw(direction * kFullStrength, Vector3::forward());
        return knife;
    }

    float DeepestTip(Knife* knife) const {
        const Vector3 tip = knife->transform()->TransformPoint(kTipLocal);
        float deepest = -1.0f;
        for (const Wall& w : walls) deepest = std::max(deepest, w.Depth(tip));
        return deepest;
    }

    Materials materials;
    CollisionMaterial* metal = nullptr;
    std::vector<Wall> walls;
};

// Resting against a wall the point may sink by a contact's slop; wedged is deeper than that.
constexpr float kWedgeDepth = 0.03f;

TEST_P(KnifeTunnellingTest, FullStrengthThrowsStayInsideAClosedBox) {
    const float t = GetParam();
    const std::vector<Vector3> starts = {{0, 0, 0}, {-1.3f, -1.4f, 0}, {1.2f, 0.9f, 0}};
    std::vector<std::string> faults;
    int throws = 0;
    for (const Vector3& start : starts) {
        for (int k = 0; k < 30; ++k) {
            const float angle = 7.0f + 12.0f * static_cast<float>(k);
            NewWorld();
            BuildBox(t);
            Knife* knife = ThrowKnife(start, angle);
            if (!knife) return;
            ++throws;
            bool escaped = false;
            for (int frame = 0; frame < 90 && !escaped; ++frame) {
                Frame();
                const Vector3 p = knife->rigidbody->worldCenterOfMass();
                // Half way into a wall or beyond it is through it.
                if (std::fabs(p.x) > kHalfInside + t * 0.5f || std::fabs(p.y) > kHalfInside + t * 0.5f) {
                    faults.push_back(Describe(start, angle, "through a wall", p));
                    escaped = true;
                }
            }
            if (!escaped && DeepestTip(knife) > kWedgeDepth)
                faults.push_back(Describe(start, angle, "point wedged in a wall",
                                          knife->transform()->TransformPoint(kTipLocal)));
        }
    }
    EXPECT_EQ(throws, 90);
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << throws << " throws into walls " << t
                                << " thick went wrong:\n"
                                << all;
}

TEST_P(KnifeTunnellingTest, FullStrengthThrowsUpNeverPassAMovingKinematicPlatform) {
    const float t = GetParam();
    constexpr float kBottom = 1.5f;  // the platform's underside at rest, 1.5 above the knife
    std::vector<std::string> faults;
    for (float x : {-1.0f, -0.4f, 0.0f, 0.5f, 1.1f}) {
        for (int k = 0; k < 12; ++k) {
            // Steep enough that the platform, wherever it has moved, is over the throw.
            const float angle = 55.0f + 70.0f / 11.0f * static_cast<float>(k);
            NewWorld();
            auto* platform = MakeSurface("Platform", {0, kBottom + t * 0.5f, 0}, {8, t, 1}, metal);
            platform->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
            const Vector3 start(x, 0, 0);
            Knife* knife = ThrowKnife(start, angle);
            if (!knife) return;
            bool escaped = false;
            for (int frame = 0; frame < 60 && !escaped; ++frame) {
                // Sideways and up and down, as the levels' platforms go.
                const float time = static_cast<float>(frame) / 60.0f;
                const Vector3 center(1.5f * std::sin(time * 5.0f), kBottom + t * 0.5f + 0.3f * std::sin(time * 9.0f),
                                     0.0f);
                platform->transform()->SetPosition(center);
                Frame();
                walls = {{center, {8, t, 1}}};
                const Vector3 p = knife->rigidbody->worldCenterOfMass();
                if (p.y > center.y) {
                    faults.push_back(Describe(start, angle, "through the platform", p));
                    escaped = true;
                }
            }
            if (!escaped && DeepestTip(knife) > kWedgeDepth)
                faults.push_back(Describe(start, angle, "point wedged in the platform",
                                          knife->transform()->TransformPoint(kTipLocal)));
        }
    }
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of 60 throws up into a platform " << t
                                << " thick went wrong:\n"
                                << all;
}

INSTANTIATE_TEST_SUITE_P(Walls, KnifeTunnellingTest, testing::Values(0.1f, 0.2f, 0.5f),
                         [](const testing::TestParamInfo<float>& info) {
                             return "Thickness" + std::to_string(static_cast<int>(std::lround(info.param * 100)));
                         });

}  // namespace
