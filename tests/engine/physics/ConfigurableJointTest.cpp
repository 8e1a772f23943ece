// ConfigurableJoint: locked, limited and free axes, drives, breaking, and a rope of links.
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using ConfigurableJointTest = PhysicsFixture;
using Motion = ConfigurableJointMotion;

// These tests build bodies in the fixture's world, lock all six joint axes and then open just the
// axis under test, so any movement seen must come through that axis. The physics is then stepped,
// and the result is read from the body's transform, the joint's angles or its broken flag. The
// rope tests share one chain built before each test, kept as two lists in which a link and the
// joint that holds it have the same index.
void LockAll(ConfigurableJoint& j) {
    j.xMotion = j.yMotion = j.zMotion = Motion::Locked;
    j.angularXMotion = j.angularYMotion = j.angularZMotion = Motion::Locked;
}

TEST_F(ConfigurableJointTest, AllLockedHoldsLikeAFixedJointAndBreaksAtItsForce) {
    GameObject* held = MakeBox("Held", {0, 5, 0}, {0.5f, 0.5f, 0.5f});
    AddBody(held, 1.0f);
    auto* joint = held->AddComponent<ConfigurableJoint>();
    LockAll(*joint);
    // The same 12 N limit is set on both joints, so only the weight decides: 1 kg pulls with about
    // 9.8 N and 2 kg with about 19.6 N.
    joint->SetBreakForce(12.0f);
    GameObject* heavy = MakeBox("Heavy", {3, 5, 0}, {0.5f, 0.5f, 0.5f});
    AddBody(heavy, 2.0f);
    auto* weak = heavy->AddComponent<ConfigurableJoint>();
    LockAll(*weak);
    weak->SetBreakForce(12.0f);
    Step(30);
    EXPECT_FALSE(joint->isBroken()) << "9.8 N is under the limit";
    EXPECT_NEAR(held->transform()->position().y, 5.0f, 0.01f);
    EXPECT_TRUE(weak->isBroken()) << "19.6 N is over it";
    // Falling half a metre shows that breaking really lets the body go and does not merely set the
    // flag.
    EXPECT_LT(heavy->transform()->position().y, 4.5f);
}

TEST_F(ConfigurableJointTest, LimitedLinearAxisLetsTheBodySlideThatFarOnly) {
    GameObject* slider = MakeBox("Slider", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    AddBody(slider, 1.0f);
    auto* joint = slider->AddComponent<ConfigurableJoint>();
    LockAll(*joint);
    joint->SetAxis(Vector3::up());  // the joint's x runs along the world's y
    joint->xMotion = Motion::Limited;
    // The travel is measured from where the body stood when joined, so the lowest point is 5 - 0.5
    // = 4.5.
    joint->linearLimit.limit = 0.5f;
    Step(100);
    EXPECT_NEAR(slider->transform()->position().y, 4.5f, 0.02f) << "it dropped to the end of its travel";
    // World x is still locked. Sideways drift here would mean the joint's axes were mapped wrongly
    // onto the world's.
    EXPECT_NEAR(slider->transform()->position().x, 0.0f, 1e-3f);
}

TEST_F(ConfigurableJointTest, AsymmetricAngularLimitHoldsAtTheEndGravityPushesTo) {
    // A lever pointing along +x from a joint about z; gravity turns it clockwise looking
    // along -z, which is a negative angle about the joint axis +z.
    GameObject* lever = MakeBox("Lever", {1, 5, 0}, {2, 0.1f, 0.1f});
    AddBody(lever, 1.0f);
    auto* joint = lever->AddComponent<ConfigurableJoint>();
    LockAll(*joint);
    // The lever's centre is at x = 1, so this anchor puts the pivot at its left end, (0, 5, 0).
    // The centre of mass is then 1 m from the pivot, which gives gravity an arm to turn it by.
    joint->SetAnchor({-1, 0, 0});
    joint->SetAxis(Vector3::forward());
    joint->angularXMotion = Motion::Limited;
    // The two ends differ in size on purpose of the check: if the limits were swapped or their
    // sign reversed, the lever would come to rest near 30 degrees from level instead of 10.
    joint->lowAngularXLimit.limit = -10.0f;
    joint->highAngularXLimit.limit = 30.0f;
    Step(150);
    EXPECT_NEAR(joint->angles().x, -10.0f, 1.5f);
    // Euler angles are read here in the range 0 to 360, so a turn of -10 degrees shows as 350.
    EXPECT_NEAR(lever->transform()->eulerAngles().z, 350.0f, 1.5f);
}

TEST_F(ConfigurableJointTest, AngularDriveTurnsTowardsTheTargetRotation) {
    GameObject* dial = MakeBox("Dial", Vector3::zero(), {1, 0.1f, 0.1f});
    // Gravity is off, which leaves the drive as the only thing that can turn the dial.
    AddBody(dial, 1.0f, false);
    auto* joint = dial->AddComponent<ConfigurableJoint>();
    LockAll(*joint);
    joint->SetAxis(Vector3::forward());
    joint->angularXMotion = Motion::Free;
    joint->angularXDrive = {5.0f, 0.5f, 1e6f};
    // The target is given in the joint's own space, where x is the joint axis. It is therefore a
    // turn about right even though that axis points along the world's z; a turn about forward
    // would ask for movement on a locked axis.
    joint->targetRotation = Quaternion::AngleAxis(40.0f, Vector3::right());
    Step(400);
    EXPECT_NEAR(joint->angles().x, 40.0f, 2.0f);
}

// A rope: links of capsules hanging from a kinematic anchor, each joined to the one above
// with everything locked but a limited swing about z, as the game's ropes are built.
class RopeTest : public ConfigurableJointTest {
protected:
    static constexpr int kLinks = 6;
    static constexpr float kLength = 0.5f;
    static constexpr float kLimit = 15.0f;

    void SetUp() override {
        ConfigurableJointTest::SetUp();
        GameObject* root = GameObject::Create("Rope");
        root->transform()->SetPosition({0, 5, 0});
        // The root is kinematic, so it stays put and carries the rope. The loop then moves this
        // pointer down the chain, one link at a time.
        RigidBody* above = AddBody(root, 1.0f, false, true);
        for (int i = 0; i < kLinks; ++i) {
            GameObject* node = GameObject::Create("Link" + std::to_string(i));
            node->transform()->SetParent(root->transform(), false);
            // Links are all direct children of the root, not of each other, so only the joints
            // hold the chain together. Link 0 starts at the root's height, y = 5, and link 5 at 5
            // - 5 * 0.5 = 2.5.
            node->transform()->SetLocalPosition({0, -kLength * static_cast<float>(i), 0});
            // The rope weighs 10 kg in all, shared evenly, so changing the number of links keeps
            // the total.
            RigidBody* body = AddBody(node, 10.0f / kLinks);
            body->SetConstraints(56);
            auto* capsule = node->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.05f);
            capsule->SetHeight(kLength);
            // Half a length down puts the link's origin at its top end, where it is joined, and
            // its bottom end at local y = -0.5.
            capsule->SetCenter({0, -kLength / 2, 0});
            auto* joint = node->AddComponent<ConfigurableJoint>();
            joint->SetConnectedBody(above);
            // The automatic anchor is turned off so that the one set next is the one used.
            joint->SetAutoConfigureConnectedAnchor(false);
            // Link 0 shares the root's origin and so joins it at zero. Each later link joins the
            // bottom end of the one above: link 1 at 5 - 0.5 = 4.5, which is just where it was
            // placed.
            joint->SetConnectedAnchor({0, i == 0 ? 0.0f : -kLength, 0});
            LockAll(*joint);
            joint->angularZMotion = Motion::Limited;
            joint->angularZLimit.limit = kLimit;
            joint->angularYZDrive = {0.0f, 1.0f, std::numeric_limits<float>::max()};
            links.push_back(body);
            joints.push_back(joint);
            above = body;
        }
    }

    std::vector<RigidBody*> links;
    std::vector<ConfigurableJoint*> joints;
};

TEST_F(RopeTest, HangsWithinItsAngleLimitsWhenStruck) {
    Step(5);
    // A velocity change ignores mass, so the lowest link gains 4 m/s whatever its share of the
    // weight.
    links.back()->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    float widest = 0;
    for (int step = 0; step < 250; ++step) {
        Step();
        for (size_t i = 0; i < joints.size(); ++i) {
            widest = std::max(widest, std::fabs(joints[i]->angles().z));
            ASSERT_NEAR(links[i]->transform()->position().z, 0.0f, 1e-3f);
            // Each link's joint stays at the end of the link above.
            const Vector3 top = links[i]->transform()->position();
            // The end point goes through the upper link's transform so that its current swing
            // counts. Link 0 has no link above, so it is held against the root's fixed position.
            const Vector3 end = i == 0 ? Vector3(0, 5, 0)
                                       : links[i - 1]->transform()->TransformPoint({0, -kLength, 0});
            ASSERT_NEAR((top - end).magnitude(), 0.0f, 0.05f) << "link " << i << " at step " << step;
        }
    }
    // At least 12 degrees must be reached, since a rope that never moved would satisfy the upper
    // bound of 18 and the joint checks above.
    EXPECT_GT(widest, kLimit * 0.8f) << "the blow swung the rope to its limits";
    EXPECT_LT(widest, kLimit + 3.0f);
}

TEST_F(RopeTest, ChangingTheLimitAtRunTimeLocksAndFreesTheSwing) {
    for (auto* j : joints) j->angularZMotion = Motion::Locked;
    links.back()->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    float widest = 0;
    for (int step = 0; step < 50; ++step) {
        Step();
        for (auto* j : joints) widest = std::max(widest, std::fabs(j->angles().z));
    }
    // Bullet's joints give a little under a blow this hard, but a locked rope stays stiff.
    EXPECT_LT(widest, 4.0f) << "a locked rope hangs as one stiff piece";
    for (auto* j : joints) j->angularZMotion = Motion::Limited;
    links.back()->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    for (int step = 0; step < 50; ++step) {
        Step();
        // The widest angle carries over from the locked phase, where it has to stay below 4, so
        // passing 10 can only come from the freed swing.
        for (auto* j : joints) widest = std::max(widest, std::fabs(j->angles().z));
    }
    EXPECT_GT(widest, 10.0f) << "free again, it swings";
}

}  // namespace
}  // namespace physics_test
