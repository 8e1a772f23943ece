// Straight projectiles and their spawner: the flight, what a contact does to the knife and to
// damageable objects, the bat-away pick, and pooled shots that carry nothing into the next flight.
#include "game/world/mobs/projectiles/Projectile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/core/PoolManager.h"
#include "game/knife/Knife.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/mobs/projectiles/ProjectileAutoAimPriroty.h"
#include "game/world/mobs/projectiles/ProjectileSpawner.h"
#include "game/world/objects/AttackDataBehaviour.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
constexpr float kDt = 1.0f / 60.0f;

// Most tests call OnCollisionEnter with a contact made by hand, which fixes the order and the
// normal exactly. The last test lets the physics find the contact.
class ProjectileTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        knife_test::SetKnifeLayers();
        // A fixed seed makes the scatter and the weighted picks the same on each run.
        engine::Random::InitState(7);
        // The template lives in the dormant scene, so it is not itself a shot in the running
        // world. The spawners make their shots from it.
        GameObject* go = GameObject::Create("Bolt", engine::World::Get().dormantScene());
        auto* body = go->AddComponent<engine::RigidBody>();
        body->SetUseGravity(false);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.1f);
        prefab = go->AddComponent<Projectile>();
        prefab->rigidbody = body;
        prefab->collider = sphere;
        prefab->speed = 6.0f;
        // The power of a shot whose spawner has no attack data provider.
        prefab->attackPower = 2;
        prefab->lifetime = 3.0f;
        prefab->autoAimMaxSearchDistance = 10.0f;
        prefab->collisionVelocityMultiplier = 0.5f;
    }

    // A shooter with a box collider of its own, firing along +x from one unit ahead.
    ProjectileSpawner* MakeSpawner(Vector3 position, GameObject* attackProvider = nullptr) {
        GameObject* go = GameObject::Create("Shooter");
        // Inactive until the prefab, the offset and the provider are set, so the spawner starts
        // with its final values.
        go->SetActive(false);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        auto* spawner = go->AddComponent<ProjectileSpawner>();
        spawner->projectilePrefab = prefab;
        spawner->spawnOffset = {1.0f, 0.0f};
        if (attackProvider) {
            spawner->useAttackDataProvider = true;
            spawner->attackDataProviderObject = attackProvider;
        }
        go->SetActive(true);
        return spawner;
    }
    // The argument is a point to fly to, not a direction. The result is null if the spawner
    // returns nothing or another type, which the cast needs to reach Projectile.
    static Projectile* Fire(ProjectileSpawner* spawner, Vector3 at) {
        return dynamic_cast<Projectile*>(spawner->Fire(at));
    }
    static engine::Collision Contact(GameObject* other, Vector3 point, Vector3 normal) {
        // The collision holds a view of its contacts, not a copy, so the point has to outlive this
        // call. Another call overwrites it, so a collision must be used before the next one is
        // made.
        contactPoint = {point, normal};
        engine::Collision c;
        c.gameObject = other;
        c.transform = other->transform();
        c.contacts = {&contactPoint, 1};
        return c;
    }

    Projectile* prefab = nullptr;
    static inline engine::ContactPoint contactPoint;
};

TEST_F(ProjectileTest, FiresStraightAtTheDestinationAndIgnoresTheShooter) {
    ProjectileSpawner* spawner = MakeSpawner({0, 2, 0});
    // The shot starts at (0,2,0) + (1,0) = (1,2,0). The destination lies straight above that, so
    // the speed of 6 goes wholly into y.
    Projectile* shot = Fire(spawner, {1, 6, 0});
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->transform()->position(), Vector3(1, 2, 0)) << "the spawn offset, in the shooter's space";
    EXPECT_NEAR((shot->rigidbody->velocity() - Vector3(0, 6, 0)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(shot->transform()->right(), Vector3::up()), 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(shot->lifeTimer, 3.0f);
    const auto* shooterCollider = spawner->gameObject()->GetComponent<engine::Collider>();
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(shot->collider.get(), shooterCollider));
    // A knock does not bend the flight: the velocity is held each step.
    shot->rigidbody->SetVelocity({3, 0, 0});
    Frames(10, kDt);
    EXPECT_NEAR(shot->rigidbody->velocity().x, 0.0f, 1e-4f);
    // Ten frames at speed 6 cover about one unit, from y 2 to about 3. The bound of 2.5 leaves
    // room for the first step.
    EXPECT_GT(shot->transform()->position().y, 2.5f);
}

TEST_F(ProjectileTest, ShotFromThePoolCarriesNothingOfItsLastFlight) {
    GameObject* provider = GameObject::Create("Attacker");
    // The 7 differs from the template's 2, so a power left over from this flight would show in the
    // second shot.
    provider->AddComponent<AttackDataBehaviour>()->attackPower = 7;
    ProjectileSpawner* strong = MakeSpawner({0, 0, 0}, provider);
    Projectile* first = Fire(strong, {5, 0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->attackPower, 7);
    first->repulsable = true;
    knife_test::KnifeSetup setup;
    Knife* knife = knife_test::MakeKnife(setup, {3, 0, 0});
    knife->rigidbody->SetVelocity({4, 1, 0});
    // Batting the shot away leaves a mark on it, which the pool has to clear along with the power
    // and the ignored shooter.
    first->OnCollisionEnter(Contact(knife->gameObject(), {2, 0, 0}, {-1, 0, 0}));
    ASSERT_TRUE(first->repulsed);
    // Destroy puts the shot into its pool and does not delete it, so the pointer is still good for
    // the checks that follow.
    first->Destroy();
    EXPECT_EQ(first->IgnoredCount(), 0u);
    const auto* strongCollider = strong->gameObject()->GetComponent<engine::Collider>();
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(first->collider.get(), strongCollider))
        << "a pooled shot meets its last shooter again";

    ProjectileSpawner* plain = MakeSpawner({0, 4, 0});
    Projectile* second = Fire(plain, {5, 4, 0});
    // Without this the later checks would prove nothing, because a newly made shot is clean
    // anyway.
    ASSERT_EQ(second, first) << "the same pooled instance";
    EXPECT_EQ(second->attackPower, 2) << "the template's power, not the last shooter's";
    EXPECT_FALSE(second->repulsed);
    EXPECT_FALSE(second->IsEnded());
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(second->collider.get(), strongCollider));
    // The ignored pair belongs to one flight: the old shooter's is gone, and the new shooter's is
    // set up by this shot.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(second->collider.get(),
                                                    plain->gameObject()->GetComponent<engine::Collider>()));
}

TEST_F(ProjectileTest, TwoContactsInOneStepEndTheShotOnce) {
    ProjectileSpawner* spawner = MakeSpawner({0, 0, 0});
    Projectile* shot = Fire(spawner, {5, 0, 0});
    int ends = 0;
    shot->OnDestroy.AddListener([&] { ++ends; });
    GameObject* wall = GameObject::Create("Wall");
    wall->SetActive(false);
    auto* damagable = wall->AddComponent<DamagableObject>();
    damagable->SetMaxHealth(10);
    wall->SetActive(true);
    knife_test::KnifeSetup setup;
    Knife* knife = knife_test::MakeKnife(setup, {3, 0, 0});
    std::vector<int> knifeHits;
    knife->Damaged.Subscribe([&](int d, bool) { knifeHits.push_back(d); });

    // This contact takes 2 of the 10 health and ends the shot. The two after it come from the same
    // step and must find it already ended, so health stays at 8 and the knife is not hurt.
    shot->OnCollisionEnter(Contact(wall, {1, 0, 0}, {-1, 0, 0}));
    shot->OnCollisionEnter(Contact(wall, {1, 0, 0}, {-1, 0, 0}));
    shot->OnCollisionEnter(Contact(knife->gameObject(), {1, 0, 0}, {-1, 0, 0}));
    EXPECT_EQ(damagable->Health(), 8);
    EXPECT_TRUE(knifeHits.empty());
    EXPECT_EQ(ends, 1);
    // The pool is keyed by the template's id. A shot returned twice would be stacked twice, and
    // two later shots could then share one instance.
    EXPECT_EQ(PoolManager::StackSize(prefab->GetInstanceID()), 1u);
    Frames(2, kDt);
    EXPECT_EQ(ends, 1) << "an ended shot's lifetime does not end it again";
}

// The first four flags describe the knife and the shot before the contact, the last two what must
// come of it.
struct KnifeContactCase {
    const char* name;
    bool stuck;
    bool failed;
    bool repulsable;
    bool alreadyRepulsed;
    bool damaged;
    bool ended;
};

// The knife is hurt if it is stuck or the shot is not repulsable. Otherwise the shot is batted
// away by a knife that has not failed, provided that it was not batted before; in the remaining
// cases it ends without harm.
TEST_F(ProjectileTest, KnifeContactDamagesEndsOrBatsAway) {
    const KnifeContactCase cases[] = {
        {"stuck knife, repulsable shot", true, false, true, false, true, true},
        {"flying knife, plain shot", false, false, false, false, true, true},
        {"failed knife, plain shot", false, true, false, false, true, true},
        {"failed knife, repulsable shot", false, true, true, false, false, true},
        {"flying knife, shot batted before", false, false, true, true, false, true},
        {"flying knife, fresh repulsable shot", false, false, true, false, false, false},
    };
    ProjectileSpawner* spawner = MakeSpawner({0, 0, 0});
    // Centred at x 6 and 1 wide, so the face towards the shooter is at x 5.5, where the stuck
    // knife is placed.
    GameObject* wall = knife_test::MakeSurface("Wall", {6, 0, 0}, {1, 4, 1}, nullptr, false);
    for (const KnifeContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        Projectile* shot = Fire(spawner, {5, 0, 0});
        // Both flags are set after firing and in each case, since the pool hands out shots used in
        // earlier cases.
        shot->repulsable = c.repulsable;
        shot->repulsed = c.alreadyRepulsed;
        knife_test::KnifeSetup setup;
        // A new knife for each case, so being stuck or failed does not carry over.
        Knife* knife = knife_test::MakeKnife(setup, {6, 0, 0});
        if (c.stuck) knife->PlaceTo(knife_test::PointOn(wall->transform(), {5.5f, 0, 0}, {-1, 0, 0}));
        if (c.failed) knife->Fail();
        int hits = 0;
        knife->Damaged.Subscribe([&](int d, bool dodgable) {
            EXPECT_EQ(d, 2);
            EXPECT_TRUE(dodgable);
            ++hits;
        });
        shot->OnCollisionEnter(Contact(knife->gameObject(), {2, 0, 0}, {-1, 0, 0}));
        EXPECT_EQ(hits, c.damaged ? 1 : 0);
        EXPECT_EQ(shot->IsEnded(), c.ended);
        // The batted shot is still flying, so it is returned to the pool by hand.
        if (!shot->IsEnded()) shot->Destroy();
        // The old knife would otherwise stay in the path of the next case's shot.
        knife->gameObject()->SetActive(false);
        Frame(kDt);
    }
}

TEST_F(ProjectileTest, BattedShotFliesToTheMarkerAheadOrAwayFromTheContact) {
    ProjectileSpawner* spawner = MakeSpawner({0, 0, 0});
    knife_test::KnifeSetup setup;
    Knife* knife = knife_test::MakeKnife(setup, {3, 0, 0});

    Projectile* shot = Fire(spawner, {5, 0, 0});
    shot->repulsable = true;
    // Shortened so that a restart to the full 3 s can be told from a timer that was left alone.
    shot->lifeTimer = 0.5f;
    knife->rigidbody->SetVelocity({4, -2, 1});
    // Contact point plus normal is (0.5,0,0). The shot is at (1,0,0), so it turns to -x at its
    // full speed of 6.
    shot->OnCollisionEnter(Contact(knife->gameObject(), {1.5f, 0, 0}, {-1, 0, 0}));
    EXPECT_NEAR((shot->rigidbody->velocity() - Vector3(-6, 0, 0)).magnitude(), 0.0f, 1e-4f)
        << "no marker: towards contact point plus normal";
    EXPECT_FLOAT_EQ(shot->lifeTimer, 3.0f) << "the lifetime restarts at the bat";
    // The knife pays for the bat: x is multiplied by collisionVelocityMultiplier, 4 * 0.5 = 2, y
    // is kept and z is cleared.
    EXPECT_EQ(knife->rigidbody->velocity(), Vector3(2, -2, 0));
    shot->Destroy();

    GameObject* marker = GameObject::Create("Marker");
    // On the side the contact normal points to, and well within autoAimMaxSearchDistance of 10, so
    // the pick can accept it.
    marker->transform()->SetPosition({-1, 4, 0});
    marker->AddComponent<ProjectileAutoAimPriroty>();
    shot = Fire(spawner, {5, 0, 0});
    shot->repulsable = true;
    shot->OnCollisionEnter(Contact(knife->gameObject(), {1.5f, 0, 0}, {-1, 0, 0}));
    // The aim runs from the shot, not from the contact point. From (1,0,0) the way is (-2,4,0),
    // which at speed 6 gives about (-2.68,5.37,0).
    const Vector3 expected = (Vector3(-1, 4, 0) - shot->transform()->position()).normalized() * 6.0f;
    EXPECT_NEAR((shot->rigidbody->velocity() - expected).magnitude(), 0.0f, 1e-3f);
    EXPECT_TRUE(shot->repulsed);
}

TEST_F(ProjectileTest, AimPickSkipsMarkersOutOfReachOrBehindAndWeighsPriorities) {
    // With no marker in the world the pick returns null, and the shot then falls back on the
    // contact normal.
    EXPECT_EQ(ProjectileAutoAimPriroty::GetAimTargetObject({}, {1, 0, 0}, 5.0f, 0.5f), nullptr);
    auto makeMarker = [](Vector3 p, int priority) {
        GameObject* go = GameObject::Create("Marker");
        go->transform()->SetPosition(p);
        go->AddComponent<ProjectileAutoAimPriroty>()->priority = priority;
        return go;
    };
    makeMarker({-3, 0, 0}, 100);  // behind the normal
    makeMarker({8, 0, 0}, 100);   // beyond the reach
    makeMarker({2, 3, 0}, 100);   // ahead, but the agreement 0.55 is below 0.6
    // Each of the three fails one test, so their high priority must not help: reach and direction
    // are checked before the weights matter.
    EXPECT_EQ(ProjectileAutoAimPriroty::GetAimTargetObject({}, {1, 0, 0}, 5.0f, 0.6f), nullptr);

    // Both candidates are about 3.04 away with an agreement of about 0.99, equal on either side of
    // the axis, so priority is all that separates them.
    GameObject* low = makeMarker({3, 0.5f, 0}, 0);
    GameObject* high = makeMarker({3, -0.5f, 0}, 100);
    int lowPicks = 0, highPicks = 0;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        GameObject* picked = ProjectileAutoAimPriroty::GetAimTargetObject({}, {1, 0, 0}, 5.0f, 0.6f);
        lowPicks += picked == low;
        highPicks += picked == high;
    }
    // Each draw gave one of the two. None returned null or one of the three rejected markers.
    EXPECT_EQ(lowPicks + highPicks, draws);
    // The expected shares are about 0.334 and 0.666, so a priority of 0 still gets picked. Over
    // 6000 draws the spread is about 0.006, and the margin of 0.02 is over three times that.
    EXPECT_NEAR(lowPicks / double(draws), 101.0 / 302.0, 0.02);
    EXPECT_NEAR(highPicks / double(draws), 201.0 / 302.0, 0.02);

    // Normalised, (1,0,2) has an x of about 0.45, so the agreement with either marker is about
    // 0.44, below 0.6. Dropping z first would give 0.99 and a pick.
    EXPECT_EQ(ProjectileAutoAimPriroty::GetAimTargetObject({}, {1, 0, 2}, 5.0f, 0.6f), nullptr)
        << "the direction is normalised with its z before z is left out";
    // An inactive marker is no candidate, so the draw has one outcome left.
    low->SetActive(false);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ProjectileAutoAimPriroty::GetAimTargetObject({}, {1, 0, 0}, 5.0f, 0.6f), high);
}

TEST_F(ProjectileTest, LifetimeEndsTheShotInItsPool) {
    ProjectileSpawner* spawner = MakeSpawner({0, 0, 0});
    Projectile* shot = Fire(spawner, {5, 0, 0});
    int ends = 0;
    shot->OnDestroy.AddListener([&] { ++ends; });
    // 170 frames are about 2.83 s, and the 20 below bring it to about 3.17 s, on either side of
    // the lifetime of 3. Nothing stands in the way, so time alone can end the shot.
    Frames(170, kDt);
    EXPECT_EQ(ends, 0);
    Frames(20, kDt);
    EXPECT_EQ(ends, 1);
    // The object is switched off, not deleted, which is what lets the pool use it again.
    EXPECT_FALSE(shot->gameObject()->activeSelf());
}

TEST_F(ProjectileTest, DispersionScattersAPointOneUnitAheadForDirections) {
    ProjectileSpawner* spawner = MakeSpawner({0, 0, 0});
    // The scatter moves the aimed point by up to 3 on y and not at all on x. One unit ahead this
    // gives at most atan(3), about 71.6 degrees, up or down.
    spawner->dispersion = {0.0f, 3.0f};
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Projectile* shot = dynamic_cast<Projectile*>(spawner->FireToDir({1, 0, 0}));
        const Vector3 v = shot->rigidbody->velocity();
        // The factor turns radians into degrees.
        const float angle = std::atan2(v.y, v.x) * 57.2958f;
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
        // Returned at once, so the shots do not pile up at the shared starting point.
        shot->Destroy();
    }
    // Passing 45 degrees needs an offset of more than 1, so both bounds together show a wide
    // scatter to both sides.
    EXPECT_LT(lowest, -45.0f);
    EXPECT_GT(highest, 45.0f);
    EXPECT_GE(lowest, -71.6f);  // atan(3)
    EXPECT_LE(highest, 71.6f);
}

TEST_F(ProjectileTest, RealContactHurtsTheKnifeOnce) {
    ProjectileSpawner* spawner = MakeSpawner({0, 0, 0});
    knife_test::KnifeSetup setup;
    Knife* knife = knife_test::MakeKnife(setup, {4, 0, 0});
    std::vector<int> hits;
    knife->Damaged.Subscribe([&](int d, bool) { hits.push_back(d); });
    Projectile* shot = Fire(spawner, {4, 0, 0});
    int ends = 0;
    shot->OnDestroy.AddListener([&] { ++ends; });
    // The shot has at most 3 units to go from x 1 to the knife at x 4, which takes 0.5 s at speed
    // 6. One second is enough for the contact and too short for the lifetime of 3 to end the shot.
    Frames(60, kDt);
    // One entry of 2, the template's power: the physics may report the contact more than once, but
    // the knife is hurt once.
    EXPECT_EQ(hits, std::vector<int>{2});
    EXPECT_EQ(ends, 1);
}

}  // namespace
