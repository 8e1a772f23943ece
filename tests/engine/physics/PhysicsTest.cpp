// Physics: scene queries with masks and trigger options, stepping and the world's lifetime.
#include "engine/physics/Physics.h"

#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Along the z axis from the origin: a trigger at z = 2, box A (layer 0) at z = 5, box B
// (layer 9) at z = 10. At x = 5, a body with a front child on layer 10 and a back one on 0.
class PhysicsQueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        trigger = MakeBox("Trigger", {0, 0, 2});
        // Asking for the base Collider finds the BoxCollider that MakeBox added.
        trigger->GetComponent<Collider>()->SetIsTrigger(true);
        a = MakeBox("A", {0, 0, 5});
        b = MakeBox("B", {0, 0, 10});
        b->SetLayer(9);
        body = GameObject::Create("Body");
        body->transform()->SetPosition({5, 0, 5});
        // Kinematic and without gravity, so the compound body stays where it was placed when a
        // test steps the world.
        AddBody(body, 1.0f, false, true);
        // Half a unit deep: Front covers z from 3.75 to 4.25, and Back covers 5.75 to 6.25.
        front = MakeBox("Front", {5, 0, 4}, {1, 1, 0.5f});
        front->SetLayer(10);
        // SetParent keeps the world position here, so Front stays at z = 4 and its local position
        // becomes (0, 0, -1).
        front->transform()->SetParent(body->transform());
        back = MakeBox("Back", {5, 0, 6}, {1, 1, 0.5f});
        back->transform()->SetParent(body->transform());
    }
    static Collider* Of(GameObject* go) { return go->GetComponent<Collider>(); }

    GameObject *trigger, *a, *b, *body, *front, *back;
};

TEST_F(PhysicsQueryTest, RaycastFindsTheNearestWithTriggerOptionsAndMasks) {
    struct Case {
        const char* what;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        GameObject* expected;
        float distance;
    };
    // The ray starts at the origin and the boxes are one unit deep, so each distance is the
    // centre's z less one half: 1.5 for the trigger, 4.5 for A, 9.5 for B. A range of 4 with
    // triggers ignored ends before A's face, so that case expects no hit.
    const std::vector<Case> cases = {
        {"triggers by default", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, 100, trigger, 1.5f},
        {"triggers ignored", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, 100, a, 4.5f},
        {"layer 0 masked out", 1u << 9, QueryTriggerInteraction::Collide, 100, b, 9.5f},
        {"too short", Physics::AllLayers, QueryTriggerInteraction::Ignore, 4.0f, nullptr, 0},
        {"infinite", 1u << 9, QueryTriggerInteraction::Ignore, Mathf::Infinity, b, 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        // A case that expects no hit is finished here, as there is nothing in hit to compare.
        if (!found) continue;
        EXPECT_EQ(hit.collider, Of(c.expected));
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The normal faces back along the ray, out of the side that was struck.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        // The boxes on this axis have no RigidBody, so a hit on them names no body.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(PhysicsQueryTest, GlobalTriggerSettingAppliesToUseGlobal) {
    // UseGlobal reads this switch, so the same default ray now passes the trigger and reaches A.
    // The second ray asks for Collide outright, which overrules the switch.
    Physics::queriesHitTriggers = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, Of(a));
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3::zero(), Vector3::forward()), hit, 100, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, Of(trigger));
}

TEST_F(PhysicsQueryTest, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    // The default mask leaves out layer 2, so the ray goes through A and lands on B behind it.
    a->SetLayer(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, Of(b));
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryColliderNearestFirst) {
    const auto hits = Physics::RaycastAll(Ray(Vector3::zero(), Vector3::forward()), 100, Physics::AllLayers,
                                          QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, Of(trigger));
    EXPECT_EQ(hits[1].collider, Of(a));
    EXPECT_EQ(hits[2].collider, Of(b));
    std::vector<RaycastHit> reused;
    // A range of 6 reaches the trigger at 1.5 and A at 4.5, but not B at 9.5. The mask and trigger
    // option are left at their defaults, which count triggers.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray(Vector3::zero(), Vector3::forward()), reused, 6.0f), 2);
}

TEST_F(PhysicsQueryTest, MasksApplyToEachColliderOfACompoundBody) {
    RaycastHit hit;
    // Front is nearer, but its layer 10 is not in the mask. The filter works on each child
    // collider rather than on the whole body, so the ray goes on to Back, whose near face lies at
    // 6 - 0.25 = 5.75.
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, Vector3::forward(), hit, 100, 1u << 0));
    EXPECT_EQ(hit.collider, Of(back));
    EXPECT_NEAR(hit.distance, 5.75f, 1e-3f);
    EXPECT_EQ(hit.transform, body->transform()) << "hits name the body's transform";
    EXPECT_EQ(hit.rigidbody, body->GetComponent<RigidBody>());
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, Vector3::forward(), hit, 100, 1u << 10));
    EXPECT_EQ(hit.collider, Of(front));
}

TEST_F(PhysicsQueryTest, SphereCastHitsWhatTheRayMissesButNotWhatItStartsIn) {
    RaycastHit hit;
    // A's side ends at x = 0.5, so a ray at x = 0.9 passes 0.4 away from it. A sphere of radius
    // 0.5 on the same line reaches over that gap.
    EXPECT_FALSE(Physics::Raycast({0.9f, 0, 0}, Vector3::forward(), hit, 8, 1u << 0, QueryTriggerInteraction::Ignore));
    ASSERT_TRUE(Physics::SphereCast({0.9f, 0, 0}, 0.5f, Vector3::forward(), hit, 8, 1u << 0,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, Of(a));
    // It touches the edge of A's face when (4.5 - z)^2 + 0.4^2 = 0.5^2.
    EXPECT_NEAR(hit.distance, 4.2f, 0.05f);
    // The cast starts at A's centre, and a collider that already holds the sphere is not a hit.
    // B's face is at 9.5, so the sphere travels 9.5 - 0.5 - 5 = 4 before touching it.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 5}, 0.5f, Vector3::forward(), hit, 100, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, Of(b)) << "A held the sphere at the start";
    EXPECT_NEAR(hit.distance, 4.0f, 0.05f);
}

TEST_F(PhysicsQueryTest, OverlapsFindTouchingCollidersWithMasksAndTriggerOptions) {
    // Sorting both sides by name makes the comparison independent of the order in which overlaps
    // are returned. It relies on the compared objects having different names.
    auto sorted = [](std::vector<Collider*> v) {
        std::sort(v.begin(), v.end(), [](Collider* x, Collider* y) { return x->gameObject()->name() < y->gameObject()->name(); });
        return v;
    };
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f), std::vector<Collider*>{Of(a)});
    // The sphere's centre is 1 away from both the trigger's far face at 2.5 and A's near face at
    // 4.5. A radius of 1.1 therefore touches both, and the 0.9 used below touches neither.
    EXPECT_EQ(sorted(Physics::OverlapSphere({0, 0, 3.5f}, 1.1f)), sorted({Of(a), Of(trigger)}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 3.5f}, 1.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore),
              std::vector<Collider*>{Of(a)});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3.5f}, 0.9f).empty());
    // The box is given by half extents: 7.5 plus or minus 2.6 covers z from 4.9 to 10.1, which
    // reaches into A and B. Read as a full size it would cover 6.2 to 8.8 and touch neither.
    EXPECT_EQ(sorted(Physics::OverlapBox({0, 0, 7.5f}, {0.5f, 0.5f, 2.6f})), sorted({Of(a), Of(b)}));
    EXPECT_EQ(Physics::OverlapBox({0, 0, 7.5f}, {0.5f, 0.5f, 2.6f}, Quaternion::identity(), 1u << 9),
              std::vector<Collider*>{Of(b)});
    // The sphere lies inside Front, so it is the layer mask alone that empties this result; the
    // next line finds Front with its own layer.
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 4}, 0.2f, 1u << 0), std::vector<Collider*>{});
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 4}, 0.2f, 1u << 10), std::vector<Collider*>{Of(front)});
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 10}, 0.1f));
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    // This step comes before the moves, so the queries below must pick up the new poses without
    // another step.
    Step(1);
    a->transform()->SetPosition({0, 0, 20});
    // Moving the body carries its children: Back goes to z = 4.5 with its near face at 4.25. Front
    // now stands nearer, at 2.5, but layer 10 is masked out.
    body->transform()->SetPosition({0, 0, 3.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100, 1u << 0,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, Of(back)) << "the moved body stands in front now";
    EXPECT_NEAR(hit.distance, 4.25f, 1e-3f);
}

using PhysicsTest = PhysicsFixture;

TEST_F(PhysicsTest, ThePlayersFixedStepsSimulateUnlessSwitchedOff) {
    GameObject* ball = MakeSphere("Ball", {0, 10, 0});
    AddBody(ball);
    // The fixed step equals the frame length, so that frames and simulation steps keep pace with
    // each other.
    Time::fixedDeltaTime = kStep;
    Frames(10, kStep);
    const float y = ball->transform()->position().y;
    // Ten full steps would drop the ball by about 0.22; the looser bound of 0.05 leaves room for
    // frames that run fewer steps.
    EXPECT_LT(y, 10.0f - 0.05f);
    Physics::autoSimulation = false;
    Frames(10, kStep);
    EXPECT_EQ(ball->transform()->position().y, y) << "nothing moves";
    // The switch stops the steps driven by frames; a direct call still simulates.
    Physics::Simulate(kStep);
    EXPECT_LT(ball->transform()->position().y, y);
    const float afterOne = ball->transform()->position().y;
    Frames(5, kStep);
    EXPECT_EQ(ball->transform()->position().y, afterOne);
}

TEST_F(PhysicsTest, ResettingTheWorldDropsPhysicsState) {
    GameObject* floor = MakeBox("Floor", Vector3::zero());
    GameObject* ball = MakeSphere("Ball", {0, 2, 0});
    AddBody(ball);
    // The ignored pair, gravity and the trigger switch are all moved away from their defaults, so
    // that the checks after the reset can tell whether they were dropped.
    Physics::IgnoreCollision(floor->GetComponent<Collider>(), ball->GetComponent<Collider>());
    Physics::gravity = {0, 5, 0};
    Physics::queriesHitTriggers = false;
    Step(5);
    // The reset takes the scene with it, so floor and ball must not be used after this line.
    World::Reset();
    EXPECT_EQ(Physics::gravity, Vector3(0, -9.81f, 0));
    EXPECT_TRUE(Physics::queriesHitTriggers);
    EXPECT_TRUE(Physics::autoSimulation);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit)) << "no colliders are left";
    // A fresh scene behaves as new.
    MakeBox("Floor", Vector3::zero());
    GameObject* again = MakeSphere("Ball", {0, 2, 0});
    AddBody(again);
    Step(100);
    // The ball comes to rest with its centre at the floor's top plus its radius, 0.5 + 0.5 = 1.
    // Left-over upward gravity would carry it away instead.
    EXPECT_NEAR(again->transform()->position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, SimulateFromInsideACallbackIsRefused) {
    MakeBox("Floor", Vector3::zero(), {4, 1, 4});
    // The ball's lowest point starts at 0.6, a tenth above the floor's top. Ten steps of free fall
    // cover about 0.22, so it lands within them.
    GameObject* ball = MakeSphere("Ball", {0, 1.1f, 0});
    AddBody(ball);
    auto* contacts = ball->AddComponent<ContactLog>();
    // Each recorded callback asks for another step while one is still running. The call must
    // return with a logged error instead of nesting.
    contacts->react = [](const std::string&, Collider*) { Physics::Simulate(kStep); };
    Step(10);
    EXPECT_GT(contacts->entries.size(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inside a physics step"));
}

}  // namespace
}  // namespace physics_test
