// FixedJoint: holds bodies together or to the world, and breaks at its force or torque.
#include "engine/physics/FixedJoint.h"

#include "engine/runtime/World.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/CaseName.h"

namespace physics_test {
namespace {

// Fixed joints are loaded by weight or by impulses, and the tests check that they hold, break,
// report the break and go away. A break is recorded along two paths, the receiver method on a
// component of the same object and the joint's own event, and both must deliver the same value.
// The parameterised test works through force and torque limits on either side of the actual load,
// while the others cover the joint's lifetime and a pair of joined bodies.
class BreakListener : public Behaviour, public JointBreakReceiver {
public:
    std::vector<float> forces;
    void OnJointBreak(float force) override { forces.push_back(force); }
};

using FixedJointTest = PhysicsFixture;

struct BreakCase {
    float breakForce;
    float breakTorque;
    float lever;  // distance of the body's centre from the joint's anchor
    bool breaks;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a case, so it must stay
// in the namespace of the case type.
void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << "force " << c.breakForce << " torque " << c.breakTorque << " lever " << c.lever;
}

class FixedJointBreakTest : public FixedJointTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(FixedJointBreakTest, HoldsAWeightUnlessItPullsPastTheLimit) {
    const BreakCase c = GetParam();
    // A 2 kg box held to the world; its weight pulls with 19.6 N and twists with 19.6 N·m per metre of lever.
    GameObject* box = MakeBox("Box", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    RigidBody* body = AddBody(box, 2.0f);
    auto* joint = box->AddComponent<FixedJoint>();
    // The anchor moves to the left of the centre by the lever, so the weight acts that far to its
    // right. A lever of 0 gives pull without twist.
    joint->SetAnchor({-c.lever, 0, 0});
    joint->SetBreakForce(c.breakForce);
    joint->SetBreakTorque(c.breakTorque);
    auto* listener = box->AddComponent<BreakListener>();
    std::vector<float> raised;
    joint->jointBroken.Subscribe([&raised](float f) { raised.push_back(f); });
    Step(30);
    if (c.breaks) {
        EXPECT_TRUE(joint->isBroken());
        // Exactly one report is expected, although the steps go on after the break.
        ASSERT_EQ(raised.size(), 1u);
        ASSERT_EQ(listener->forces, raised);
        // The value reported belongs to the limit that was passed: a torque in the case with a
        // lever, compared with 5, and a force in the case without, compared with 15.
        EXPECT_GT(raised[0], c.lever > 0 ? c.breakTorque : c.breakForce);
        EXPECT_LT(box->transform()->position().y, 4.5f) << "free, it falls";
    } else {
        EXPECT_FALSE(joint->isBroken());
        EXPECT_TRUE(raised.empty());
        EXPECT_NEAR((box->transform()->position() - Vector3(0, 5, 0)).magnitude(), 0.0f, 0.01f);
        EXPECT_NEAR(joint->currentForce().y, 2.0f * 9.81f, 0.3f) << "the joint carries the weight";
        // With a lever of 0.5 this is 19.62 * 0.5 = 9.81 N·m, and with a lever of 0 the joint
        // should feel no twist.
        EXPECT_NEAR(joint->currentTorque().magnitude(), 2.0f * 9.81f * c.lever, 0.3f);
        EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.01f);
    }
}

// Each case leaves one limit infinite so that only the other can break the joint. The weight of
// 19.6 N holds under 25 but not 15, and the twist of 9.81 N·m holds under 15 but not 5.
INSTANTIATE_TEST_SUITE_P(Limits, FixedJointBreakTest,
                         ::testing::Values(BreakCase{25.0f, Mathf::Infinity, 0.0f, false},
                                           BreakCase{15.0f, Mathf::Infinity, 0.0f, true},
                                           BreakCase{Mathf::Infinity, 15.0f, 0.5f, false},
                                           BreakCase{Mathf::Infinity, 5.0f, 0.5f, true}),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

TEST_F(FixedJointTest, ABrokenJointIsDestroyedAtTheEndOfTheFrame) {
    GameObject* box = MakeBox("Box", {0, 5, 0});
    AddBody(box);
    auto* joint = box->AddComponent<FixedJoint>();
    joint->SetBreakForce(1.0f);
    // The reference compares equal to null once its object is destroyed, which the raw pointer
    // cannot show.
    const Ref<FixedJoint> ref(joint);
    // Whole frames are run here, not bare physics steps, because the removal happens at the end of
    // a frame.
    Frames(3);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(box->GetComponent<FixedJoint>(), nullptr);
}

TEST_F(FixedJointTest, JoinedBodiesMoveAsOne) {
    GameObject* a = MakeBox("A", Vector3::zero());
    RigidBody* bodyA = AddBody(a, 1.0f, false);
    GameObject* b = MakeBox("B", {1.5f, 0, 0});
    RigidBody* bodyB = AddBody(b, 1.0f, false);
    b->AddComponent<FixedJoint>()->SetConnectedBody(bodyA);
    Step(1);
    // Pushed through the pair's common centre, both rise together without turning.
    bodyA->AddForceAtPosition({0, 4, 0}, {0.75f, 0, 0}, ForceMode::Impulse);
    Step(30);
    EXPECT_NEAR((b->transform()->position() - a->transform()->position() - Vector3(1.5f, 0, 0)).magnitude(), 0.0f,
                0.01f);
    // An impulse of 4 N·s on a joined mass of 2 kg gives 2 m/s to both. Without the joint, only
    // the pushed body would move.
    EXPECT_NEAR(bodyA->velocity().y, 2.0f, 0.05f);
    EXPECT_NEAR(bodyB->velocity().y, 2.0f, 0.05f);
    // Pushed at one end, the pair turns as one piece.
    bodyA->AddForce({0, 4, 0}, ForceMode::Impulse);
    Step(30);
    // The pair has turned, so the offset no longer lies along x and only its length can be
    // compared.
    EXPECT_NEAR(Vector3::Distance(a->transform()->position(), b->transform()->position()), 1.5f, 0.01f);
    EXPECT_EQ(a->transform()->rotation(), b->transform()->rotation());
    // A real turn is required, since two bodies that never rotated would also have equal
    // rotations.
    EXPECT_GT(Quaternion::Angle(a->transform()->rotation(), Quaternion::identity()), 10.0f);
}

TEST_F(FixedJointTest, JointsCanBeAddedAndRemovedAtRunTime) {
    GameObject* box = MakeBox("Box", {0, 10, 0});
    AddBody(box);
    Step(10);
    auto* joint = box->AddComponent<FixedJoint>();
    Step(1);
    // The height is taken after the joint's first step because the box was already falling when it
    // was joined. It must hold where it was caught, not where it was created.
    const float held = box->transform()->position().y;
    Step(20);
    EXPECT_NEAR(box->transform()->position().y, held, 0.01f);
    // The joint is gone before the next step, so the box falls for all of the 20 that follow.
    DestroyImmediate(joint);
    Step(20);
    EXPECT_LT(box->transform()->position().y, held - 0.5f);
}

}  // namespace
}  // namespace physics_test
