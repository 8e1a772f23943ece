// The turret's body: fragments held off while it lives, and the timed death that frees its
// knives at three tenths of the death time, bursts it and is gone at the death time.
#include "game/world/mobs/turrets/TurretMob.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/world/objects/destructibles/DestructableObjectPart.h"
#include "tests/game/world/mobs/MobTestScene.h"

namespace {

using engine::GameObject;
using engine::Vector3;
constexpr float kDt = 1.0f / 50.0f;

class TurretMobTest : public mob_test::MobScene {};

TEST_F(TurretMobTest, DeathFreesKnivesBurstsAndEndsAtTheDeathTime) {
    TurretMob* turret = MakeMob<TurretMob>("Turret", {0, 1, 0}, 2);
    turret->deathTime = 1.0f;
    turret->explosionForce = 4.0f;
    turret->explosionRadius = 3.0f;
    GameObject* shard = GameObject::Create("Shard", level);
    shard->transform()->SetParent(turret->transform(), false);
    shard->transform()->SetLocalPosition({0.4f, 0.2f, 0});
    auto* box = shard->AddComponent<engine::BoxCollider>();
    auto* part = shard->AddComponent<DestructableObjectPart>();
    part->changeTransform = true;
    turret->destructableParts.emplace_back(part);
    int destructed = 0;
    turret->Destructed.AddListener([&] { ++destructed; });
    turret->gameObject()->SetActive(true);
    EXPECT_FALSE(box->enabled()) << "fragments are held off while the turret stands";
    mob_test::FakeStuckBody* stuck = StickInto(turret->gameObject());

    turret->Kill();
    Frames(13, kDt);  // 0.26 s
    // The knife goes at the blow, while the turret is still there; the death routine finds none.
    ASSERT_EQ(stuck->activeWhenFreed.size(), 1u);
    EXPECT_TRUE(stuck->activeWhenFreed[0]);
    EXPECT_FALSE(box->enabled()) << "not burst before three tenths of the death time";
    Frames(4, kDt);  // 0.34 s
    EXPECT_EQ(stuck->activeWhenFreed.size(), 1u);
    EXPECT_TRUE(box->enabled());
    ASSERT_NE(part->Rigidbody(), nullptr);
    Frames(5, kDt);
    EXPECT_GT(part->Rigidbody()->velocity().magnitude(), 1.0f) << "blown off";
    Frames(25, kDt);  // 0.94 s
    EXPECT_EQ(destructed, 0);
    EXPECT_TRUE(turret->gameObject()->activeSelf());
    Frames(9, kDt);  // 1.12 s: four waits, each ending on a frame
    EXPECT_EQ(destructed, 1);
    EXPECT_FALSE(turret->gameObject()->activeSelf());
}

}  // namespace
