#pragma once
// Scenes for the platform tests: a wood floor the knife starts on, kinematic platform bodies
// with both knife receivers, and the real knife thrown straight up into them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Project.h"
#include "engine/runtime/World.h"
#include "game/knife/Knife.h"
#include "game/world/objects/CollisionObject.h"
#include "game/world/triggers/PlaceTransformNotificationReciever.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace platform_test {

class PlatformScene : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        knife_test::SetKnifeLayers();
        wood = materials.Make({.angleTolerance = 10.0f, .hardness = 0.3f}, "Wood");
        floor = knife_test::MakeSurface("Floor", {0, -0.5f, 0}, {60, 1, 1}, wood);
    }
    // For tables of cases: an empty world with the floor again (the old floor goes with the world).
    void FreshWorld() {
        engine::World::Reset();
        floor = knife_test::MakeSurface("Floor", {0, -0.5f, 0}, {60, 1, 1}, wood);
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Project::Get().ResetToDefaults();
    }

    // A kinematic box body with a contact receiver (wood) and a placement receiver.
    engine::GameObject* MakeBody(const char* name, engine::Transform* parent, engine::Vector3 localPosition,
                                 engine::Vector3 size = {6, 0.5f, 1}) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(localPosition);
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* body = go->AddComponent<engine::RigidBody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        go->AddComponent<CollisionObject>()->collisionMaterial = wood;
        go->AddComponent<PlaceTransformNotificationReciever>();
        return go;
    }

    // A spinless knife standing on the floor at x with its tip up.
    Knife* KnifeOnFloor(float x, float mass = 1.0f) {
        Knife* knife =
            knife_test::MakeKnife({.mass = mass, .minForce = 0.5f, .maxStuckDepth = 0.2f}, {x, 2, 0});
        knife->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 180.0f));
        knife->PlaceTo(knife_test::PointOn(floor->transform(), {x, 2, 0}, engine::Vector3::up()));
        return knife;
    }

    // Throws the knife straight up and steps until it sticks somewhere or fails.
    static bool ThrowUpUntilStuck(Knife* knife, float force = 12.0f) {
        bool reacted = false;
        const auto id = knife->ReactedToCollision.Subscribe([&](const CollisionInfo&) { reacted = true; });
        knife->Throw({0, force, 0}, engine::Vector3::forward());
        engine::Player::Get().RunUntil([&] { return reacted; }, 240);
        knife->ReactedToCollision.Unsubscribe(id);
        return reacted && knife->IsStucked();
    }

    static bool Finite(engine::Vector3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }

    knife_test::Materials materials;
    CollisionMaterial* wood = nullptr;
    engine::GameObject* floor = nullptr;
};

}  // namespace platform_test
