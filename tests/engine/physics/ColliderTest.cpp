// Colliders: shapes and scale, geometry queries, run-time changes, per-collider layers,
// ignored pairs and triggers.
#include "engine/physics/Collider.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using ColliderTest = PhysicsFixture;

// Each axis is compared on its own, so the distance between the points may be up to the square
// root of 3 times the tolerance.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A flat square of two triangles in the x-z plane, 2 by 2, around the origin.
CollisionMesh Square() {
    CollisionMesh m;
    m.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // Both triangles share the diagonal from vertex 0 to vertex 2 and run the same way round, so
    // they face the same side.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

// A tetrahedron with one corner at the origin.
CollisionMesh Tetrahedron() {
    CollisionMesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    m.indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    return m;
}

TEST_F(ColliderTest, BoundsFollowSizeCentreAndScale) {
    struct Case {
        const char* name;
        std::function<Collider*(GameObject*)> make;
        Vector3 scale;
        Vector3 center;  // of the bounds, relative to the object at (10, 0, 0)
        Vector3 size;
        float tolerance = 2e-3f;
    };
    // The scale acts differently on each shape. The box multiplies per axis, its centre included:
    // 1 * 2 = 2 along x. The sphere stays round and takes the largest axis, so a diameter of 1
    // under scale (1, 3, 1) becomes 3 on every side.
    const std::vector<Case> cases = {
        {"box", [](GameObject* g) {
             auto* b = g->AddComponent<BoxCollider>();
             b->SetSize({1, 2, 3});
             b->SetCenter({1, 0, 0});
             return b;
         }, {2, 1, 1}, {2, 0, 0}, {2, 2, 3}},
        {"sphere", [](GameObject* g) { return g->AddComponent<SphereCollider>(); }, {1, 3, 1}, {0, 0, 0}, {3, 3, 3}},
        {"capsule along x", [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetHeight(3);
             // Direction 0 lays the capsule along x. The height follows the x scale, 3 * 2 = 6,
             // while the radius follows the other two axes and stays 0.5.
             c->SetDirection(0);
             return c;
         }, {2, 1, 1}, {0, 0, 0}, {6, 1, 1}},
        {"short capsule", [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             // A height below the diameter cannot shrink the capsule past its round ends, so it
             // becomes a sphere of diameter 1.
             c->SetHeight(0.2f);
             return c;
         }, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
        {"convex mesh", [](GameObject* g) {
             auto* m = g->AddComponent<MeshCollider>();
             m->SetMesh(Tetrahedron());
             m->SetConvex(true);
             return m;
         }, {2, 2, 2}, {1, 1, 1}, {2, 2, 2}, 0.025f},  // hulls are rounded by a small margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        go->transform()->SetPosition({10, 0, 0});
        go->transform()->SetLocalScale(c.scale);
        // The collider is added after the transform is set, and no step runs before the bounds are
        // read, so they must be right at once.
        Collider* collider = c.make(go);
        const Bounds b = collider->bounds();
        ExpectNear(b.center, Vector3(10, 0, 0) + c.center);
        ExpectNear(b.size(), c.size, c.tolerance);
    }
}

TEST_F(ColliderTest, ClosestPointLiesOnTheShapeOrIsThePointInside) {
    GameObject* box = MakeBox("Box", Vector3::zero(), {2, 2, 2});
    GameObject* turned = MakeBox("Turned", {10, 0, 0}, {2, 2, 2});
    // Turned 45 degrees about z, the box points an edge along x, at half its diagonal: 10 + 1.414
    // is the expected x.
    turned->transform()->SetRotation(Quaternion::AngleAxis(45, Vector3::forward()));
    GameObject* ball = MakeSphere("Ball", {20, 0, 0}, 1.0f);
    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->SetPosition({30, 0, 0});
    // With radius 0.5 and height 4, the straight part runs from y = -1.5 to 1.5. A query at y = 1
    // therefore meets the side at x = 30.5, and one from above meets the cap at y = 2.
    pill->AddComponent<CapsuleCollider>()->SetHeight(4.0f);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({40, 0, 0});
    // Not convex, so the query works on the triangles themselves: from (43, 1, 0.5) x is held at
    // the edge, 41, z is kept and y drops to the plane.
    floor->AddComponent<MeshCollider>()->SetMesh(Square());
    GameObject* hull = GameObject::Create("Hull");
    hull->transform()->SetPosition({50, 0, 0});
    auto* hullCollider = hull->AddComponent<MeshCollider>();
    hullCollider->SetMesh(Tetrahedron());
    // Convex, so the mesh has an inside: (0.1, 0.1, 0.1) from its corner lies within it and comes
    // back unchanged.
    hullCollider->SetConvex(true);

    struct Case {
        GameObject* go;
        Vector3 query;
        Vector3 expected;
        float tolerance;
    };
    const std::vector<Case> cases = {
        {box, {3, 0, 0}, {1, 0, 0}, 1e-4f},
        {box, {3, 3, 0}, {1, 1, 0}, 1e-4f},
        {box, {0.5f, 0.2f, 0}, {0.5f, 0.2f, 0}, 1e-5f},
        {turned, {13, 0, 0}, {10 + std::sqrt(2.0f), 0, 0}, 1e-3f},
        {ball, {20, 3, 0}, {20, 1, 0}, 1e-4f},
        {ball, {20.2f, 0, 0}, {20.2f, 0, 0}, 1e-5f},
        {pill, {32, 1, 0}, {30.5f, 1, 0}, 1e-4f},
        {pill, {30, 5, 0}, {30, 2, 0}, 1e-4f},
        {floor, {40, 1, 0}, {40, 0, 0}, 1e-4f},
        {floor, {43, 1, 0.5f}, {41, 0, 0.5f}, 1e-4f},
        {hull, {49, 0.2f, 0.2f}, {50, 0.2f, 0.2f}, 0.01f},
        {hull, {50.1f, 0.1f, 0.1f}, {50.1f, 0.1f, 0.1f}, 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.go->name());
        // No step has run since the objects were placed and turned, so the query must use their
        // current transforms.
        ExpectNear(c.go->GetComponent<Collider>()->ClosestPoint(c.query), c.expected, c.tolerance);
    }
}

TEST_F(ColliderTest, RaycastOnOneColliderReportsPointNormalAndDistance) {
    GameObject* box = MakeBox("Box", {0, 0, 5}, {2, 2, 2});
    auto* collider = box->GetComponent<Collider>();
    RaycastHit hit;
    ASSERT_TRUE(collider->Raycast(Ray(Vector3::zero(), Vector3::forward()), hit, 10));
    // The near face is at z = 5 - 1 = 4. The shorter ray of 3.5 below ends before it and must
    // miss.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 4});
    ExpectNear(hit.normal, {0, 0, -1});
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(hit.transform, box->transform());
    EXPECT_FALSE(collider->Raycast(Ray(Vector3::zero(), Vector3::forward()), hit, 3.5f));
    EXPECT_FALSE(collider->Raycast(Ray(Vector3::zero(), Vector3::back()), hit, 10));
    EXPECT_FALSE(collider->Raycast(Ray({0, 0, 5}, Vector3::forward()), hit, 10)) << "from inside";
    // Straight down onto the top face lands exactly on it.
    ASSERT_TRUE(collider->Raycast(Ray({0.25f, 16, 5.5f}, Vector3::down()), hit, 100));
    // These values are exact in floating point, 16 - 1 = 15, so the test asks for equality where
    // others allow a tolerance.
    EXPECT_EQ(hit.point.y, 1.0f);
    EXPECT_EQ(hit.distance, 15.0f);

    // Turned a quarter about y, a long box shows its long side along z.
    GameObject* turned = MakeBox("Turned", {10, 0, 5}, {4, 2, 2});
    turned->transform()->SetRotation(Quaternion::AngleAxis(90, Vector3::up()));
    ASSERT_TRUE(turned->GetComponent<Collider>()->Raycast(Ray({10, 0, 0}, Vector3::forward()), hit, 10));
    // Half of the long side now lies along z, so the face is at 5 - 2 = 3. An unturned box would
    // give 4.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1});
    GameObject* ball = MakeSphere("Ball", {0, 10, 0}, 2.0f);
    ASSERT_TRUE(ball->GetComponent<Collider>()->Raycast(Ray({0, 10, -10}, Vector3::forward()), hit, 20));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    ExpectNear(hit.normal, {0, 0, -1});
}

TEST_F(ColliderTest, SizeChangesTakeEffectAtTheNextStep) {
    GameObject* floor = MakeBox("Floor", Vector3::zero(), {4, 1, 4});
    GameObject* ball = MakeSphere("Ball", {0, 2, 0});
    AddBody(ball);
    Step(100);
    // The floor's top at 0.5 plus the ball's radius of 0.5.
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);
    // The top rises to 1.5 while the ball's centre is still at 1, so the ball starts inside the
    // floor and has to be pushed out to 2.
    floor->GetComponent<BoxCollider>()->SetSize({4, 3, 4});
    Step(50);
    EXPECT_NEAR(ball->transform()->position().y, 2.0f, 0.02f) << "the grown floor lifts the ball";
}

TEST_F(ColliderTest, DisabledCollidersLetThingsThroughUntilEnabled) {
    GameObject* floor = MakeBox("Floor", Vector3::zero(), {4, 1, 4});
    auto* floorCollider = floor->GetComponent<Collider>();
    GameObject* catcher = MakeBox("Catcher", {0, -5, 0}, {4, 1, 4});
    // Both floors exist from the start, and the swap below happens between two steps. The
    // catcher's top at -4.5 plus the radius gives the -4 expected at the end.
    catcher->GetComponent<Collider>()->SetEnabled(false);
    GameObject* ball = MakeSphere("Ball", {0, 2, 0});
    AddBody(ball);
    Step(60);
    ASSERT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);
    floorCollider->SetEnabled(false);
    catcher->GetComponent<Collider>()->SetEnabled(true);
    Step(100);
    EXPECT_NEAR(ball->transform()->position().y, -4.0f, 0.05f) << "fell through to the catcher";
}

TEST_F(ColliderTest, ScaledObjectsScaleTheirShapes) {
    GameObject* floor = MakeBox("Floor", Vector3::zero());
    floor->transform()->SetLocalScale({4, 2, 4});
    GameObject* ball = MakeSphere("Ball", {0, 3, 0});
    ball->transform()->SetLocalScale({2, 2, 2});
    AddBody(ball);
    Step(100);
    // The unit box scaled by 2 has its top at 1, and the ball scaled by 2 has a radius of 1. At
    // scale 4 the top moves to 2.
    EXPECT_NEAR(ball->transform()->position().y, 1.0f + 1.0f, 0.03f);
    floor->transform()->SetLocalScale({4, 4, 4});
    Step(50);
    EXPECT_NEAR(ball->transform()->position().y, 2.0f + 1.0f, 0.03f) << "scale changes rebuild the shape";
}

TEST_F(ColliderTest, ChildColliderOnAnotherLayerPassesThroughWhileTheRestStillCollides) {
    // Switches off one pair of layers for the whole project; everything here starts on layer 0, so
    // nothing changes until the blade moves to layer 8.
    Project::Get().SetLayersCollide(8, 0, false);
    // A knife: a blade above the body's origin and a handle below it, flying along +x.
    GameObject* knife = GameObject::Create("Knife");
    RigidBody* body = AddBody(knife, 1.0f, false);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);  // the pebble must not turn it
    GameObject* blade = MakeBox("Blade", {0, 1, 0}, {0.4f, 0.4f, 0.4f});
    blade->transform()->SetParent(knife->transform());
    GameObject* handle = MakeBox("Handle", {0, -1, 0}, {0.4f, 0.4f, 0.4f});
    handle->transform()->SetParent(knife->transform());
    auto* bladeLog = blade->AddComponent<ContactLog>();
    // A wall only the blade would meet, a pebble only the handle would meet, and a far wall.
    GameObject* near = MakeBox("Near", {3, 1, 0}, {0.5f, 1, 2});
    GameObject* far = MakeBox("Far", {7, 1, 0}, {0.5f, 1, 2});
    GameObject* pebble = MakeSphere("Pebble", {1.5f, -1, 0}, 0.2f);
    // At a twentieth of the knife's mass, the pebble is knocked away without slowing the knife
    // much.
    RigidBody* pebbleBody = AddBody(pebble, 0.05f, false);

    blade->SetLayer(8);
    body->SetVelocity({5, 0, 0});
    // Near 5 m/s the knife covers about 0.1 per step and needs some 40 steps; the cap of 200 ends
    // the loop if something blocks it.
    for (int i = 0; i < 200 && knife->transform()->position().x < 4.0f; ++i) Step();
    EXPECT_EQ(bladeLog->Count("collision enter"), 0) << "the blade went through the near wall";
    EXPECT_GT(pebbleBody->velocity().x, 1.0f) << "the handle kept colliding";
    EXPECT_EQ(handle->layer(), 0);

    // With the knife at x = 4 or beyond, the blade's rear edge is past 3.8 and clear of the near
    // wall, which ends at 3.25. Switching back any earlier could start a contact there and spoil
    // the count below.
    blade->SetLayer(0);
    // Restores the speed lost to the pebble.
    body->SetVelocity({5, 0, 0});
    Step(60);
    ASSERT_EQ(bladeLog->Count("collision enter"), 1);
    EXPECT_EQ(bladeLog->First("collision enter")->other, far->GetComponent<Collider>());
    // The far wall's face is at 6.75 and the blade reaches 0.2 ahead of the knife, so it stops
    // near 6.55; the limit of 6.6 leaves 0.05 for sinking in.
    EXPECT_LT(knife->transform()->position().x, 6.75f - 0.15f) << "stopped by the far wall";
    EXPECT_LT(body->velocity().x, 0.5f);
    (void)near;
}

TEST_F(ColliderTest, StaticCollidersFollowTheirTransform) {
    GameObject* shelf = MakeBox("Shelf", Vector3::zero(), {2, 0.2f, 2});
    GameObject* ball = MakeSphere("Ball", {0, 1, 0});
    RigidBody* body = AddBody(ball);
    Step(250);
    // The ball has to be asleep first, since the point is that moving the shelf away wakes it.
    ASSERT_TRUE(body->IsSleeping());
    shelf->transform()->SetPosition({10, 0, 0});
    Step(20);
    EXPECT_LT(ball->transform()->position().y, 0.0f) << "the ball woke and fell";
    RaycastHit hit;
    // Queries must see the shelf at its new place too, although it has no body.
    ASSERT_TRUE(Physics::Raycast(Ray({10, 5, 0}, Vector3::down()), hit));
    EXPECT_EQ(hit.collider, shelf->GetComponent<Collider>());
}

TEST_F(ColliderTest, IgnoredPairsNeverTouchUntilRestored) {
    GameObject* floor = MakeBox("Floor", Vector3::zero(), {4, 1, 4});
    GameObject* ball = MakeSphere("Ball", {0, 1.2f, 0});
    AddBody(ball);
    auto* log = ball->AddComponent<ContactLog>();
    Collider* a = ball->GetComponent<Collider>();
    Collider* b = floor->GetComponent<Collider>();
    Step(30);
    ASSERT_EQ(log->Count("collision enter"), 1);
    Physics::IgnoreCollision(a, b);
    // The arguments are swapped on purpose: a pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(b, a));
    Step(30);
    EXPECT_LT(ball->transform()->position().y, 0.0f) << "fell through the floor it rested on";
    // The two colliders both still exist, so ending the contact this way is reported as an exit.
    EXPECT_EQ(log->Count("collision exit"), 1);
    Physics::IgnoreCollision(a, b, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(a, b));
    // The first ball is already below the floor, so a fresh one shows that the pair works again.
    // Its own pair is ignored and restored before any step, which must leave no trace.
    GameObject* second = MakeSphere("Second", {1, 1.2f, 0});
    AddBody(second);
    Physics::IgnoreCollision(second->GetComponent<Collider>(), b);
    Physics::IgnoreCollision(second->GetComponent<Collider>(), b, false);
    Step(30);
    EXPECT_NEAR(second->transform()->position().y, 1.0f, 0.02f);
}

TEST_F(ColliderTest, KinematicTriggerMeetsAStaticCollider) {
    GameObject* post = MakeBox("Post", {3, 0, 0});
    auto* postLog = post->AddComponent<ContactLog>();
    GameObject* sensor = MakeSphere("Sensor", Vector3::zero(), 0.5f);
    sensor->GetComponent<Collider>()->SetIsTrigger(true);
    RigidBody* body = AddBody(sensor, 1.0f, false, true);
    auto* sensorLog = sensor->AddComponent<ContactLog>();
    for (int i = 1; i <= 60; ++i) {
        // Moves 0.1 per step from 0 to 6, right through the post. The two overlap while the
        // sensor's centre is between 2 and 4, about 20 steps, well over the 5 stays asked for.
        body->MovePosition({0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(sensorLog->Count("trigger enter"), 1);
    EXPECT_EQ(sensorLog->Count("trigger exit"), 1);
    EXPECT_GT(sensorLog->Count("trigger stay"), 5);
    EXPECT_EQ(postLog->Count("trigger enter"), 1);
    EXPECT_EQ(postLog->Count("trigger exit"), 1);
    EXPECT_EQ(sensorLog->First("trigger enter")->other, post->GetComponent<Collider>());
    EXPECT_EQ(sensorLog->Count("collision enter"), 0);
}

TEST_F(ColliderTest, KinematicBodiesMeetThroughTriggersOnly) {
    GameObject* gate = MakeBox("Gate", {3, 0, 0});
    gate->GetComponent<Collider>()->SetIsTrigger(true);
    AddBody(gate, 1.0f, false, true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    GameObject* wall = MakeBox("Wall", {3, 3, 0});
    AddBody(wall, 1.0f, false, true);
    GameObject* mover = MakeBox("Mover", Vector3::zero(), {0.5f, 0.5f, 0.5f});
    RigidBody* body = AddBody(mover, 1.0f, false, true);
    auto* moverLog = mover->AddComponent<ContactLog>();
    // Ends at x = 4, where the mover's rear edge at 3.75 has left the gate's far face at 3.5, so
    // the exit is counted too.
    for (int i = 1; i <= 40; ++i) {
        body->MovePosition({0.1f * static_cast<float>(i), 0, 0});
        Step();
    }
    EXPECT_EQ(gateLog->Count("trigger enter"), 1);
    EXPECT_EQ(moverLog->Count("trigger enter"), 1);
    EXPECT_EQ(moverLog->Count("trigger exit"), 1);
    // Kinematic against kinematic without a trigger: nothing.
    body->MovePosition({3, 3, 0});
    // The mover ends at the wall's centre, fully inside it, so the silence cannot come from a near
    // miss.
    Step(3);
    EXPECT_EQ(moverLog->Count("collision enter"), 0);
    EXPECT_EQ(moverLog->Count("trigger enter"), 1);
}

TEST_F(ColliderTest, BallFallsThroughAStaticTriggerReportingOnBothSides) {
    GameObject* zone = MakeBox("Zone", Vector3::zero(), {4, 1, 4});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    // It lies inside the zone but out of the ball's way: its side is at x = 0.4 and the ball
    // reaches only 0.25.
    GameObject* lonely = MakeBox("Lonely", {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});  // static: never reported
    GameObject* ball = MakeSphere("Ball", {0, 2, 0}, 0.25f);
    AddBody(ball);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Step(100);
    // Far below the zone's bottom at -0.5, so the exit must have been reported by now.
    EXPECT_LT(ball->transform()->position().y, -2.0f);
    EXPECT_EQ(zoneLog->Count("trigger enter"), 1);
    EXPECT_EQ(zoneLog->Count("trigger exit"), 1);
    EXPECT_EQ(ballLog->Count("trigger enter"), 1);
    for (const auto& e : zoneLog->entries) EXPECT_NE(e.other, lonely->GetComponent<Collider>());
}

TEST_F(ColliderTest, TurningAColliderIntoATriggerAtRunTimeLetsThingsThrough) {
    GameObject* floor = MakeBox("Floor", Vector3::zero(), {4, 1, 4});
    GameObject* ball = MakeSphere("Ball", {0, 1.5f, 0});
    AddBody(ball);
    auto* log = ball->AddComponent<ContactLog>();
    Step(40);
    ASSERT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);
    // Done while the ball rests on the floor: the one touching pair has to end as a collision and
    // begin again as a trigger, once each.
    floor->GetComponent<Collider>()->SetIsTrigger(true);
    Step(40);
    EXPECT_LT(ball->transform()->position().y, 0.0f);
    EXPECT_EQ(log->Count("collision exit"), 1);
    EXPECT_EQ(log->Count("trigger enter"), 1);
}

TEST_F(ColliderTest, BodiesRestOnTriangleMeshesAndConvexMeshesFall) {
    GameObject* ground = GameObject::Create("Ground");
    // Stretches the square to 10 by 10. Unscaled it would reach only to 1, and the rock at (2, 2,
    // 2) would fall past it.
    ground->transform()->SetLocalScale({5, 1, 5});
    ground->AddComponent<MeshCollider>()->SetMesh(Square());
    GameObject* ball = MakeSphere("Ball", {0, 2, 0});
    AddBody(ball);
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({2, 2, 2});
    auto* hull = rock->AddComponent<MeshCollider>();
    hull->SetMesh(Tetrahedron());
    hull->SetConvex(true);
    AddBody(rock);
    Step(150);
    // The mesh has no thickness, so the ball rests at its own radius above y = 0.
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // The range is wider below zero than above because the hull's rounding margin counts in its
    // bounds.
    EXPECT_GT(rock->GetComponent<Collider>()->bounds().min().y, -0.08f) << "the rock rests on the mesh";
    EXPECT_LT(rock->GetComponent<Collider>()->bounds().min().y, 0.03f);
}

}  // namespace
}  // namespace physics_test
