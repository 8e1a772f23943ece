// RigidBody: gravity, forces, constraints, limits, kinematic motion and sleep.
#include "engine/physics/RigidBody.h"

#include "engine/physics/BulletAllocator.h"
#include "engine/physics/PhysicsState.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/CaseName.h"

namespace physics_test {
namespace {

using RigidBodyTest = PhysicsFixture;

TEST_F(RigidBodyTest, FallsUnderGravityAndWritesItsPoseBack) {
    GameObject* ball = MakeSphere("Ball", {0.0f, 10.0f, 0.0f});
    RigidBody* body = AddBody(ball);
    GameObject* floating = MakeSphere("Floating", {5.0f, 10.0f, 0.0f});
    AddBody(floating, 1.0f, false);
    // The velocity is updated before the position in each step, so the ball falls 9.81 * 0.0004 *
    // 1275 = 5.003 rather than the 4.905 of the continuous formula. The tolerance below is tight
    // enough to tell them apart.
    Step(50);
    // One second of semi-implicit Euler: 10 - g * dt^2 * n(n+1)/2.
    EXPECT_NEAR(ball->transform()->position().y, 10.0f - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(floating->transform()->position().y, 10.0f, 1e-5f);
}

TEST_F(RigidBodyTest, WorldGravityChangesApplyAtTheNextStep) {
    RigidBody* body = AddBody(MakeSphere("Ball", Vector3::zero()));
    Physics::gravity = {2.0f, 0.0f, 0.0f};
    // One step under the new gravity gives 2 * 0.02 = 0.04 along x. A y speed of zero shows that
    // the old gravity had no part in it.
    Step(1);
    EXPECT_NEAR(body->velocity().x, 2.0f * kStep, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-5f);
}

// Force and Impulse divide by the mass or inertia, while Acceleration and VelocityChange do not.
// Force and Acceleration are also scaled by the step. A push of 4 on 2 kg thus gives 0.04 as a
// Force and 2 as an Impulse. The inertia is that of a solid sphere: 0.4 * 2 * 0.5^2 = 0.2.
struct ModeCase {
    ForceMode mode;
    float linearSpeed;   // after one step from a push of 4 on a 2 kg ball
    float angularSpeed;  // after one step from a twist of 1 (inertia 0.2)
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the case.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << static_cast<int>(c.mode); }

class ForceModeTest : public RigidBodyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, PushesAndTwistsByMode) {
    const ModeCase c = GetParam();
    RigidBody* pushed = AddBody(MakeSphere("Pushed", Vector3::zero()), 2.0f, false);
    // Five units from the other ball, so the two never touch and each speed comes from its own
    // push.
    RigidBody* twisted = AddBody(MakeSphere("Twisted", {5.0f, 0.0f, 0.0f}), 2.0f, false);
    // Drag would take a little off the spin in each step and blur the expected value.
    twisted->SetAngularDrag(0.0f);
    Step(1);
    pushed->AddForce({4.0f, 0.0f, 0.0f}, c.mode);
    twisted->AddTorque({0.0f, 0.0f, 1.0f}, c.mode);
    Step(1);
    EXPECT_NEAR(pushed->velocity().x, c.linearSpeed, 1e-4f);
    EXPECT_NEAR(twisted->angularVelocity().z, c.angularSpeed, 1e-3f);
    // No new push is made before this step. A Force that stayed on would double the speed from
    // 0.04 to 0.08.
    Step(1);
    // Continuous modes last one step; instant ones change the velocity once.
    EXPECT_NEAR(pushed->velocity().x, c.linearSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(AllModes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 4.0f / 2.0f * kStep,
                                                    1.0f / 0.2f * kStep},
                                           ModeCase{ForceMode::Acceleration, 4.0f * kStep, 1.0f * kStep},
                                           ModeCase{ForceMode::Impulse, 4.0f / 2.0f, 1.0f / 0.2f},
                                           ModeCase{ForceMode::VelocityChange, 4.0f, 1.0f}),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

TEST_F(RigidBodyTest, RelativeForceAndTorqueUseTheBodysAxes) {
    GameObject* go = MakeSphere("Turned", Vector3::zero());
    // A quarter turn about up takes the body's forward to world +x and its right to world -z.
    go->transform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::up()));
    RigidBody* body = AddBody(go, 1.0f, false);
    Step(1);
    body->AddRelativeForce({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
    // Read without a step in between: a VelocityChange shows in the velocity at once.
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f) << "the body's forward is the world's right";
    body->AddRelativeTorque({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->angularVelocity().z, -1.0f, 1e-4f) << "the body's right is the world's back";
}

TEST_F(RigidBodyTest, ForcesAddedInFixedUpdateActInTheNextStep) {
    // Pushes once each time push is set: the flag is cleared in the same FixedUpdate, so a speed
    // that kept growing could only come from the force lasting too long.
    struct Pusher : Behaviour {
        RigidBody* body = nullptr;
        bool push = false;
        void FixedUpdate() override {
            if (push) body->AddForce({0.0f, 0.0f, 10.0f});
            push = false;
        }
    };
    GameObject* go = MakeSphere("Pushed", Vector3::zero());
    RigidBody* body = AddBody(go, 1.0f, false);
    auto* pusher = go->AddComponent<Pusher>();
    pusher->body = body;
    Time::fixedDeltaTime = kStep;
    Frame(kStep);  // Start runs after this frame's fixed step
    pusher->push = true;
    // FixedUpdate runs ahead of this frame's simulation step, so the force already counts: 10 *
    // 0.02 = 0.2.
    Frame(kStep);
    EXPECT_NEAR(body->velocity().z, 10.0f * kStep, 1e-5f);
    Frame(kStep);
    EXPECT_NEAR(body->velocity().z, 10.0f * kStep, 1e-5f) << "a force lasts one step";
}

// Pairs a combined flag value with the freedom the body should have left. No case leaves turning
// about x or y free, so the test checks those two without a field.
struct ConstraintCase {
    int flags;
    bool xFrozen, zFrozen;  // position
    bool allRotationFrozen;
};

void PrintTo(const ConstraintCase& c, std::ostream* os) { *os << "flags " << c.flags; }

class ConstraintTest : public RigidBodyTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTest, FrozenAxesStayPutThroughPushesAndContacts) {
    const ConstraintCase c = GetParam();
    // A box dropped onto a ramp tilted about two axes, so contacts push along every axis.
    GameObject* ramp = MakeBox("Ramp", Vector3::zero(), {6.0f, 1.0f, 6.0f});
    ramp->transform()->SetRotation(Quaternion::Euler(20.0f, 0.0f, 25.0f));
    GameObject* box = MakeBox("Box", {0.0f, 2.0f, 0.0f});
    RigidBody* body = AddBody(box);
    body->SetConstraints(c.flags);
    // Speeds are given along x and z as well, so an axis that is not frozen has a reason to leave
    // zero.
    body->AddForce({1.0f, 0.0f, 1.0f}, ForceMode::VelocityChange);
    body->AddTorque({1.0f, 1.0f, 1.0f}, ForceMode::VelocityChange);
    Step(80);
    const Vector3 p = box->transform()->position();
    // Comparing the two truth values checks both directions: a frozen axis must hold, and a free
    // one must really have moved.
    EXPECT_EQ(std::fabs(p.z) < 1e-4f, c.zFrozen) << p.z;
    EXPECT_EQ(std::fabs(p.x) < 1e-4f, c.xFrozen) << p.x;
    const Vector3 w = body->angularVelocity();
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.y, 0.0f, 1e-5f);
    if (c.allRotationFrozen) {
        // Exact equality is meant here: with all turning frozen, the rotation must not pick up
        // even rounding errors from the contacts.
        EXPECT_EQ(box->transform()->rotation(), Quaternion::identity());
    } else {
        // Only turns about z remain: x and y axes of the box stay in the z = 0 plane's frame.
        EXPECT_NEAR(box->transform()->forward().z, 1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(DataValues, ConstraintTest,
                         ::testing::Values(ConstraintCase{56, false, true, false},
                                           ConstraintCase{120, false, true, true},
                                           ConstraintCase{122, true, true, true}),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

TEST_F(RigidBodyTest, FreezingPositionZAloneKeepsTheBodyInThePlane) {
    GameObject* box = MakeBox("Box", {0.0f, 0.0f, 0.0f});
    RigidBody* body = AddBody(box, 1.0f, false);
    body->SetConstraints(RigidbodyConstraints::FreezePositionZ);
    body->SetVelocity({1.0f, 2.0f, 3.0f});
    // Ten steps last 0.2 seconds, so y reaches 2 * 0.2 = 0.4. Unfrozen, z would have reached 0.6.
    Step(10);
    EXPECT_NEAR(box->transform()->position().z, 0.0f, 1e-6f);
    EXPECT_NEAR(box->transform()->position().y, 2.0f * 10 * kStep, 1e-4f);
}

TEST_F(RigidBodyTest, AngularSpeedIsClampedAfterEachStep) {
    RigidBody* spun = AddBody(MakeSphere("Spun", Vector3::zero()), 1.0f, false);
    spun->SetAngularDrag(0.0f);
    spun->SetMaxAngularVelocity(3.0f);
    RigidBody* byDefault = AddBody(MakeSphere("Default", {3.0f, 0.0f, 0.0f}), 1.0f, false);
    byDefault->SetAngularDrag(0.0f);
    Step(1);
    // Both spins go over their limits: 10 against the 3 set above, and 30 against the default of
    // 7.
    spun->AddTorque({0.0f, 0.0f, 10.0f}, ForceMode::VelocityChange);
    byDefault->AddTorque({0.0f, 30.0f, 0.0f}, ForceMode::VelocityChange);
    Step(1);
    EXPECT_NEAR(spun->angularVelocity().magnitude(), 3.0f, 1e-4f);
    EXPECT_NEAR(byDefault->angularVelocity().magnitude(), 7.0f, 1e-4f);
    spun->SetMaxAngularVelocity(50.0f);
    // The new spin adds to the clamped speed, 3 + 20 = 23. Had the clamp changed just the reported
    // value, the sum would be 30.
    spun->AddTorque({0.0f, 0.0f, 20.0f}, ForceMode::VelocityChange);
    Step(1);
    EXPECT_NEAR(spun->angularVelocity().z, 23.0f, 1e-3f);
}

TEST_F(RigidBodyTest, ExplosionPushesAwayAndFallsOffWithDistance) {
    const Vector3 blast = Vector3::zero();
    std::vector<RigidBody*> bodies;
    const std::vector<Vector3> places = {{1, 0, 0}, {0, 2, 0}, {0, 0, -3}, {5, 0, 0}};
    for (size_t i = 0; i < places.size(); ++i)
        bodies.push_back(AddBody(MakeSphere("Part" + std::to_string(i), places[i], 0.1f), 1.0f, false));
    Step(1);
    for (RigidBody* b : bodies) b->AddExplosionForce(10.0f, blast, 4.0f, 0.0f, ForceMode::VelocityChange);
    // The push falls off linearly with the distance from the blast to the body's centre, as 10 *
    // (1 - d / 4): 7.5 at 1, 5 at 2 and 2.5 at 3. The body at 5 is outside the radius and gets
    // nothing.
    const std::vector<float> speeds = {7.5f, 5.0f, 2.5f, 0.0f};
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bodies[i]->velocity().magnitude(), speeds[i], 1e-4f);
        // A body that was not pushed has no direction to compare.
        if (speeds[i] > 0) {
            EXPECT_NEAR(Vector3::Angle(bodies[i]->velocity(), places[i]), 0.0f, 0.01f);
        }
    }
}

TEST_F(RigidBodyTest, ExplosionUpwardsModifierLiftsAndMassMatters) {
    RigidBody* light = AddBody(MakeSphere("Light", {2.0f, 0.0f, 0.0f}, 0.1f), 1.0f, false);
    RigidBody* heavy = AddBody(MakeSphere("Heavy", {-2.0f, 0.0f, 0.0f}, 0.1f), 4.0f, false);
    Step(1);
    // A radius of 0 means no limit and no fall-off, so the whole 10 arrives at a distance of 2.
    // The upwards modifier of 1 lowers the point the push comes from, not its strength.
    light->AddExplosionForce(10.0f, Vector3::zero(), 0.0f, 1.0f, ForceMode::Impulse);
    heavy->AddExplosionForce(10.0f, Vector3::zero(), 0.0f, 0.0f, ForceMode::Impulse);
    // Direction from one unit below the blast: (2, 1, 0) normalised; no radius, no fall-off.
    EXPECT_NEAR(light->velocity().x, 10.0f * 2.0f / std::sqrt(5.0f), 1e-3f);
    EXPECT_NEAR(light->velocity().y, 10.0f * 1.0f / std::sqrt(5.0f), 1e-3f);
    // The impulse is divided by the mass: 10 / 4 = 2.5, away from the blast along -x.
    EXPECT_NEAR(heavy->velocity().x, -2.5f, 1e-4f);
}

TEST_F(RigidBodyTest, KinematicMovePositionSweepsAndPushes) {
    GameObject* pusher = MakeBox("Pusher", Vector3::zero());
    RigidBody* kinematic = AddBody(pusher, 1.0f, false, true);
    // The box's near face is at x = 1 and the pusher's at 0.5, so they meet after about ten of the
    // thirty moves.
    GameObject* box = MakeBox("Box", {1.5f, 0.0f, 0.0f});
    RigidBody* pushed = AddBody(box, 1.0f, false);
    for (int i = 1; i <= 30; ++i) {
        // The target is absolute and is given anew before each step; the body must arrive there
        // exactly, whatever it is pushing.
        kinematic->MovePosition({0.05f * static_cast<float>(i), 0.0f, 0.0f});
        Step(1);
        EXPECT_NEAR(pusher->transform()->position().x, 0.05f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_GT(box->transform()->position().x, 2.0f) << "pushed out of the way";
    EXPECT_GT(pushed->velocity().x, 0.5f);
    // 0.05 in a step of 0.02 is a speed of 2.5, although no velocity was ever set.
    EXPECT_NEAR(kinematic->velocity().x, 0.05f / kStep, 1e-3f) << "its velocity comes from the move";
}

TEST_F(RigidBodyTest, DynamicMovePositionAndRotationPlaceTheBodyAtTheNextStep) {
    GameObject* go = MakeSphere("Ball", Vector3::zero());
    RigidBody* body = AddBody(go, 1.0f, false);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    body->MovePosition({0.0f, 5.0f, 0.0f});
    body->MoveRotation(Quaternion::AngleAxis(90.0f, Vector3::up()));
    EXPECT_EQ(go->transform()->position(), Vector3::zero()) << "nothing moves before the step";
    // The step first places the body at its target and then moves it by its velocity. It ends at x
    // = 1 * 0.02, which shows that the earlier velocity was kept.
    Step(1);
    EXPECT_NEAR((go->transform()->position() - Vector3(kStep, 5.0f, 0.0f)).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(go->transform()->rotation(), Quaternion::AngleAxis(90.0f, Vector3::up()));
}

TEST_F(RigidBodyTest, KinematicChildOfAMovingKinematicParentKeepsItsPoseAndPushes) {
    GameObject* platform = MakeBox("Platform", Vector3::zero(), {2.0f, 0.2f, 2.0f});
    AddBody(platform, 1.0f, false, true);
    // The knife stands on the platform: its lower end is at 0.6 - 0.5 = 0.1, the platform's top.
    GameObject* knife = MakeBox("Knife", {0.0f, 0.6f, 0.0f}, {0.2f, 1.0f, 0.2f});
    knife->transform()->SetParent(platform->transform());
    knife->transform()->SetLocalRotation(Quaternion::AngleAxis(30.0f, Vector3::forward()));
    RigidBody* knifeBody = AddBody(knife, 1.0f, false, true);
    // The box has no gravity and its underside is at 0.4, above the platform's top at 0.1. The
    // platform slides beneath it, so only the knife can push it.
    GameObject* box = MakeBox("Box", {1.0f, 0.6f, 0.0f}, {0.4f, 0.4f, 0.4f});
    RigidBody* pushed = AddBody(box, 0.5f, false);
    const Vector3 local = knife->transform()->localPosition();
    for (int i = 1; i <= 40; ++i) {
        // Only the parent moves; the child body must follow it.
        platform->transform()->SetPosition({0.03f * static_cast<float>(i), 0.0f, 0.0f});
        Step(1);
        // Exact equality: a child's pose written back through world space could drift by rounding
        // on each step.
        EXPECT_EQ(knife->transform()->localPosition(), local);
    }
    // The body's own pose must have followed too, not just the transform.
    EXPECT_NEAR(knifeBody->position().x, platform->transform()->position().x, 1e-4f);
    EXPECT_EQ(knifeBody->rotation(), knife->transform()->rotation());
    EXPECT_GT(box->transform()->position().x, 1.3f);
    EXPECT_GT(pushed->velocity().x, 0.0f);
}

TEST_F(RigidBodyTest, SleepsUntilWokenOrPushed) {
    GameObject* go = MakeSphere("Ball", {0.0f, 5.0f, 0.0f});
    RigidBody* body = AddBody(go);
    // One step drops the ball by about 0.004, well inside the tolerance used below.
    Step(1);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    // Awake, the ball would fall more than 0.2 in these ten steps.
    Step(10);
    EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-2f) << "asleep, it does not fall";
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    Step(10);
    EXPECT_LT(go->transform()->position().y, 4.9f);
    body->Sleep();
    body->AddForce({0.0f, 0.0f, 1.0f}, ForceMode::Impulse);
    // No step runs in between, so the push itself must do the waking.
    EXPECT_FALSE(body->IsSleeping()) << "a push wakes it";
}

TEST_F(RigidBodyTest, RestingBodiesFallAsleepAndStopReportingStay) {
    MakeBox("Floor", Vector3::zero(), {10.0f, 1.0f, 10.0f});
    // The box's underside starts level with the floor's top at 0.5, so it has five seconds to
    // settle rather than to fall.
    GameObject* box = MakeBox("Box", {0.0f, 1.0f, 0.0f});
    RigidBody* body = AddBody(box);
    // This name hides the fixture's own log within the test.
    auto* log = box->AddComponent<ContactLog>();
    Step(250);
    ASSERT_TRUE(body->IsSleeping());
    const int stays = log->Count("collision stay");
    // The contact still exists while the box sleeps, so neither another stay nor an exit may be
    // reported.
    Step(10);
    EXPECT_EQ(log->Count("collision stay"), stays);
    EXPECT_EQ(log->Count("collision exit"), 0) << "sleeping is not leaving";
}

TEST_F(RigidBodyTest, CentreOfMassComesFromTheCollidersUnlessSet) {
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetPositionAndRotation({1.0f, 0.0f, 0.0f}, Quaternion::AngleAxis(90.0f, Vector3::up()));
    GameObject* a = MakeBox("A", Vector3::zero());
    // With false the local values are kept as they are, and the next line then places the box in
    // the root's own axes.
    a->transform()->SetParent(root->transform(), false);
    a->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    GameObject* b = MakeBox("B", Vector3::zero(), {1.0f, 1.0f, 3.0f});
    b->transform()->SetParent(root->transform(), false);
    b->transform()->SetLocalPosition({0.0f, 0.0f, -1.0f});
    RigidBody* body = AddBody(root, 1.0f, false);
    Step(1);
    // Volumes 1 and 3: the centre lies three quarters of the way to B.
    EXPECT_NEAR((body->centerOfMass() - Vector3(0.0f, 0.0f, -0.5f)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((body->worldCenterOfMass() - Vector3(0.5f, 0.0f, 0.0f)).magnitude(), 0.0f, 1e-4f);

    // A centre set by hand replaces the computed one: local z = 1 becomes world x = 1 + 1 = 2.
    body->SetCenterOfMass({0.0f, 0.0f, 1.0f});
    body->AddForce({0.0f, 1.0f, 0.0f}, ForceMode::Impulse);
    Step(1);
    EXPECT_NEAR((body->worldCenterOfMass() - Vector3(2.0f, kStep, 0.0f)).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(body->angularVelocity().magnitude(), 0.0f, 1e-5f) << "a push through the centre does not turn";
    // The same push applied one unit to the side has a lever arm, so this time the body must turn.
    body->AddForceAtPosition({0.0f, 1.0f, 0.0f}, body->worldCenterOfMass() + Vector3(1.0f, 0.0f, 0.0f),
                             ForceMode::Impulse);
    EXPECT_GT(body->angularVelocity().magnitude(), 0.1f);
}

TEST_F(RigidBodyTest, DragSlowsEachStep) {
    RigidBody* body = AddBody(MakeSphere("Ball", Vector3::zero()), 1.0f, false);
    body->SetDrag(2.0f);
    body->SetVelocity({4.0f, 0.0f, 0.0f});
    Step(1);
    // Drag divides the speed by 1 + drag * dt, giving 4 / 1.04 = 3.846. Multiplying by 1 - 0.04
    // would give 3.84, which the tolerance rejects.
    EXPECT_NEAR(body->velocity().x, 4.0f / (1.0f + 2.0f * kStep), 1e-4f);
}

TEST_F(RigidBodyTest, APushRightAfterTurningDynamicCounts) {
    // A stuck knife let go and thrown in the same frame.
    GameObject* knife = MakeBox("Knife", {0, 5, 0}, {0.2f, 1, 0.2f});
    RigidBody* body = AddBody(knife, 2.0f, false, true);
    Step(2);
    body->SetIsKinematic(false);
    body->AddForce({-18, -24, 0}, ForceMode::Impulse);
    body->AddTorque({0, 0, 1}, ForceMode::Impulse);
    // Already readable before the step: -18 / 2 kg = -9.
    EXPECT_NEAR(body->velocity().x, -9.0f, 1e-4f);
    // The switch to dynamic is carried through in this step and must not wipe the push. Gravity is
    // off, so the speeds stay as they were.
    Step(1);
    EXPECT_NEAR(body->velocity().x, -9.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -12.0f, 1e-4f);
    EXPECT_GT(body->angularVelocity().z, 0.1f);
}

TEST_F(RigidBodyTest, KinematicSwitchTakesEffectAtTheNextStep) {
    GameObject* go = MakeSphere("Ball", {0.0f, 5.0f, 0.0f});
    RigidBody* body = AddBody(go);
    Step(5);
    body->SetIsKinematic(true);
    // The flag reads back at once, even before a step has acted on it.
    EXPECT_TRUE(body->isKinematic());
    const float y = go->transform()->position().y;
    Step(5);
    EXPECT_NEAR(go->transform()->position().y, y, 1e-5f);
    body->SetIsKinematic(false);
    // Five steps from rest cover about 0.06, so a drop of 0.01 is enough to show that the body
    // falls again.
    Step(5);
    EXPECT_LT(go->transform()->position().y, y - 0.01f);
}

// Counts Bullet's requests for memory while alive, served from its free lists or not.
class BulletAllocations {
public:
    // The count starts when the object is made, so it belongs after any steps whose allocations
    // should not be counted.
    BulletAllocations() : start_(BulletAllocator::requests()) {}
    long long count() const { return BulletAllocator::requests() - start_; }

private:
    long long start_;
};

// Turns its body kinematic where it first touches something, as a sticking knife does.
class StickOnContact : public Behaviour {
public:
    int sticks = 0;
    void OnCollisionEnter(const Collision&) override {
        // This runs inside the physics step, so the body is switched while its contacts are still
        // being reported.
        GetComponent<RigidBody>()->SetIsKinematic(true);
        ++sticks;
    }
};

TEST_F(RigidBodyTest, ThrowStickThrowCyclesSwitchInPlaceWithoutAllocating) {
    // The wall's near face is at x = 2.5. The knife's parts reach 0.3 ahead of its centre, so from
    // the start at 2.15 the tip stands at 2.45, a gap of 0.05.
    MakeBox("Wall", {3.0f, 0.0f, 0.0f}, {1.0f, 10.0f, 4.0f});
    // Close enough to the wall that their broadphase pair lasts through the cycles.
    const Vector3 start(2.15f, 0.0f, 0.0f);
    GameObject* knife = GameObject::Create("Knife");
    knife->transform()->SetPosition(start);
    RigidBody* body = AddBody(knife, 1.0f, false, true);  // built kinematic, as a placed knife
    // Two separate parts make the body's shape a compound, which is the costlier one to rebuild.
    for (float y : {0.3f, -0.3f}) {
        GameObject* part = MakeBox("Part", Vector3::zero(), {0.6f, 0.1f, 0.1f});
        part->transform()->SetParent(knife->transform(), false);
        part->transform()->SetLocalPosition({0.0f, y, 0.0f});
    }
    auto* stick = knife->AddComponent<StickOnContact>();
    // Held for the whole test, so it relies on the switches keeping the same Bullet body.
    const btRigidBody& rigid = *PhysicsAccess::State(*body).rigid;
    Step(2);
    // Read after the first steps, so the shape taken in is the finished one that the cycles should
    // keep.
    const btCollisionShape* shape = rigid.getCollisionShape();
    // Thrown at the wall from the start, sticks there, is taken back.
    auto cycle = [&] {
        body->SetIsKinematic(false);
        body->SetVelocity({8.0f, 0.0f, 0.0f});
        const int before = stick->sticks;
        // Ends at the first contact, or after 40 steps if the knife misses, so a failure is
        // reported instead of looping on.
        for (int i = 0; i < 40 && stick->sticks == before; ++i) Step();
        EXPECT_GT(stick->sticks, before) << "it reached the wall and stuck";
        EXPECT_GT(knife->transform()->position().x, start.x);
        body->SetPosition(start);
        // These steps let the return to the start take effect before the next throw.
        Step(2);
    };
    // Two unmeasured cycles come first, so that memory needed by the first throws is not counted
    // against the later ones.
    cycle();
    cycle();
    BulletAllocations allocations;
    for (int i = 0; i < 5; ++i) cycle();
    EXPECT_EQ(allocations.count(), 0) << "no shapes, bodies or pair objects rebuilt";
    EXPECT_EQ(rigid.getCollisionShape(), shape) << "the same compound shape throughout";
}

}  // namespace
}  // namespace physics_test
