/*
 * Feeds hand-made collisions to a spawner and counts the pooled copies that appear. A contact
 * drops one copy at the first contact point, and a collision without points drops none.
 */
#include "game/world/triggers/CollisionSpawner.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collision.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "tests/support/TestWorld.h"

namespace {

// A type of its own, so the search finds only what the spawner dropped.
class Dust : public PoolableBehaviour {};

class CollisionSpawnerTest : public testing_support::TestWorld {};

TEST_F(CollisionSpawnerTest, DropsAPooledObjectUnturnedAtTheFirstContactPoint) {
    auto* templateObject = engine::GameObject::Create("Dust", engine::World::Get().dormantScene());
    Dust* dust = templateObject->AddComponent<Dust>();
    auto* go = engine::GameObject::Create("Barrel");
    go->SetActive(false);
    auto* spawner = go->AddComponent<CollisionSpawner>();
    spawner->prefab = dust;
    spawner->collisionMask = ~0u;
    go->SetActive(true);
    auto* rock = engine::GameObject::Create("Rock");
    // The rock is turned so that a copy taking over its rotation would fail the check for
    // identity.
    rock->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 45));

    std::vector<engine::ContactPoint> points(2);
    // The two points differ, so using the last or the average would show.
    points[0].point = {1, 2, 0};
    points[1].point = {5, 5, 0};
    engine::Collision c;
    c.gameObject = rock;
    c.relativeVelocity = {3, 0, 0};
    c.contacts = points;
    engine::Time::time = 5.0;
    spawner->OnCollisionEnter(c);

    std::vector<Dust*> live = engine::FindObjectsOfType<Dust>();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->transform()->position(), engine::Vector3(1, 2, 0));
    EXPECT_EQ(live[0]->transform()->rotation(), engine::Quaternion::identity());

    c.contacts = {};
    // Time moves on five seconds so that the second contact is well apart from the first.
    engine::Time::time = 10.0;
    spawner->OnCollisionEnter(c);  // no point: nothing to drop at
    EXPECT_EQ(engine::FindObjectsOfType<Dust>().size(), 1u);
}

}  // namespace
