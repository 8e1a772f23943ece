// Ropes built by Generate: they hang, swing within their limit, change length and tear.
#include "game/world/objects/ropes/DynamicRope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "game/core/PoolableParticles.h"
#include "game/world/damage/DamagableCollisionObject.h"
#include "game/world/objects/ropes/GeneratedRope.h"
#include "game/world/objects/ropes/RopeLineRenderer.h"
#include "game/world/objects/ropes/RopeSwingObject.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds ropes and lines in a physics world and checks both their wiring and how they move.
// MakeRope generates a chain under a kinematic root; Step advances the physics, while Frame serves
// what runs on frame time, such as a tear or a drawn line. Bottom and WidestSwing sum up the
// chain's state. Tests that let a fresh rope hang call RecalculateLength first, because Generate
// leaves the last link without its spacing.
class DynamicRopeTest : public physics_test::PhysicsFixture {
protected:
    // A rope of `links` links and `length` in all, hanging from (0, 5, 0).
    DynamicRope* MakeRope(int links, float length) {
        GameObject* go = GameObject::Create("Rope");
        go->transform()->SetPosition({0, 5, 0});
        auto* rope = go->AddComponent<DynamicRope>();
        // Count and length are set before Generate because the spacing is one divided by the
        // other: 2.0 over 4 links puts a link every 0.5.
        rope->chainsCount = links;
        rope->SetLength(length);
        rope->Generate();
        return rope;
    }
    // This is the last link's own origin, its upper end, so it sits one link above the rope's full
    // length: 2.5 down for six links in a rope of 3.
    static Vector3 Bottom(const BaseRope* rope) { return rope->Chains().back()->Transform()->position(); }
    static float WidestSwing(const BaseRope* rope) {
        float widest = 0;
        // Sign is dropped so that swings to either side count alike; the joint angles are in
        // degrees.
        for (const auto& c : rope->Chains()) widest = std::max(widest, std::fabs(c->Joint()->angles().z));
        return widest;
    }
};

TEST_F(DynamicRopeTest, GenerateBuildsEvenLinksFromTheRootDown) {
    DynamicRope* rope = MakeRope(4, 2.0f);
    ASSERT_EQ(rope->Chains().size(), 4u);
    ASSERT_TRUE(rope->rootRigidbody);
    EXPECT_TRUE(rope->rootRigidbody->isKinematic());
    for (size_t i = 0; i < 4; ++i) {
        RopeChain* link = rope->Chains()[i].get();
        EXPECT_EQ(link->transform()->parent(), rope->transform());
        EXPECT_NEAR(link->Transform()->position().y, 5.0f - 0.5f * static_cast<float>(i), 1e-5f) << i;
        EXPECT_FLOAT_EQ(link->Rigidbody()->mass(), 2.5f);
        EXPECT_EQ(link->Rigidbody()->constraints(), 56);
        // The first link hangs from the fixed root and every other one from its predecessor, so
        // the chain has a single support.
        engine::RigidBody* above = i == 0 ? rope->rootRigidbody.get() : rope->Chains()[i - 1]->Rigidbody();
        EXPECT_EQ(link->Joint()->connectedBody(), above) << i;
        // The correction is the distance to the next node: none for the first and the last.
        EXPECT_FLOAT_EQ(link->Joint()->connectedAnchor().y, i == 0 || i == 3 ? 0.0f : -0.5f) << i;
        EXPECT_EQ(link->Joint()->angularZMotion, engine::ConfigurableJointMotion::Limited);
        // The links take knife hits and send a stuck knife back.
        auto* receiver = link->GetComponent<DamagableCollisionObject>();
        ASSERT_NE(receiver, nullptr) << i;
        EXPECT_TRUE(receiver->respawnKnifeOnStuck);
    }
    // The last link has no next node to measure: no capsule, until the length is spread again.
    EXPECT_FALSE(rope->Chains().back()->collider);
    EXPECT_TRUE(rope->Chains().front()->collider);
}

TEST_F(DynamicRopeTest, ItHangsStillAndSwingsWithinItsLimitWhenStruck) {
    DynamicRope* rope = MakeRope(6, 3.0f);
    // Spreads the length again so that the last link also gets its anchor; with the 0 left by
    // Generate it would be drawn up onto the link above.
    rope->RecalculateLength();
    Step(30);
    EXPECT_NEAR(Bottom(rope).x, 0.0f, 1e-3f);
    // Five gaps of 0.5 separate the first link from the last, hence 2.5.
    EXPECT_NEAR(Bottom(rope).y, 5.0f - 2.5f, 0.05f) << "the joints hold each link at the end of the one above";

    // A velocity change ignores mass, so the last link starts at 4 units a second whatever it
    // weighs.
    rope->Chains().back()->Rigidbody()->AddForce({4, 0, 0}, engine::ForceMode::VelocityChange);
    float widest = 0, farthest = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        // The maximum is kept over every step, since a swing peaks between any two moments one
        // might pick.
        widest = std::max(widest, WidestSwing(rope));
        farthest = std::max(farthest, std::fabs(Bottom(rope).x));
        ASSERT_NEAR(Bottom(rope).z, 0.0f, 1e-3f);
    }
    EXPECT_GT(farthest, 0.3f) << "it swings";
    EXPECT_GT(widest, 10.0f);
    // The limit is held by a solver and may be overrun a little; 18 leaves 3 degrees for that.
    EXPECT_LT(widest, 18.0f) << "within 15 degrees a joint";
}

TEST_F(DynamicRopeTest, AnAngleLimitOfZeroLocksTheSwingAndFifteenFreesItAgain) {
    DynamicRope* rope = MakeRope(6, 3.0f);
    rope->RecalculateLength();
    rope->SetAngleLimit(0.0f);
    for (const auto& c : rope->Chains()) EXPECT_EQ(c->Joint()->angularZMotion, engine::ConfigurableJointMotion::Locked);
    // The same kick as in the free swing, so the difference in angle comes from the lock alone.
    rope->Chains().back()->Rigidbody()->AddForce({4, 0, 0}, engine::ForceMode::VelocityChange);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        widest = std::max(widest, WidestSwing(rope));
    }
    // A locked joint may still give slightly under the kick, so the bound is small but not zero.
    EXPECT_LT(widest, 4.0f);

    // Raising the limit must also change the motion back from Locked, or the new number would have
    // no effect.
    rope->SetAngleLimit(15.0f);
    for (const auto& c : rope->Chains()) {
        EXPECT_EQ(c->Joint()->angularZMotion, engine::ConfigurableJointMotion::Limited);
        EXPECT_FLOAT_EQ(c->Joint()->angularZLimit.limit, 15.0f);
    }
}

TEST_F(DynamicRopeTest, ChangingTheLengthRespacesEveryLink) {
    DynamicRope* rope = MakeRope(6, 6.0f);
    // The spacing drops from 6 / 6 = 1 to 3 / 6 = 0.5 on links that already exist; nothing is
    // generated again.
    rope->SetLength(3.0f);
    for (size_t i = 0; i < 6; ++i) {
        RopeChain* link = rope->Chains()[i].get();
        // The first link sits on the root itself and keeps an anchor of 0; the last one now has
        // its spacing too.
        EXPECT_FLOAT_EQ(link->Joint()->connectedAnchor().y, i == 0 ? 0.0f : -0.5f) << i;
        if (!link->collider) continue;
        EXPECT_FLOAT_EQ(link->collider->height(), 0.5f) << i;
        // The capsule hangs from its node: with a height of 0.5 its centre lies 0.25 below, so it
        // spans the gap to the next node.
        EXPECT_FLOAT_EQ(link->collider->center().y, -0.25f) << i;
    }
    // Only the anchors change at once. The bodies are still 1 apart and need these steps to close
    // up, lifting the bottom from 0 to 2.5.
    Step(120);
    EXPECT_NEAR(Bottom(rope).y, 5.0f - 2.5f, 0.1f) << "the rope pulled itself up";
}

TEST_F(DynamicRopeTest, ARopeWithoutLinksIgnoresALengthInsteadOfDividingByZero) {
    DynamicRope* rope = MakeRope(3, 3.0f);
    // Three links still exist while the count says none, so 2.0 / 0 would reach their anchors and
    // capsules as infinity.
    rope->chainsCount = 0;
    rope->SetLength(2.0f);
    for (const auto& c : rope->Chains()) {
        EXPECT_TRUE(std::isfinite(c->Joint()->connectedAnchor().y));
        if (!c->collider) continue;
        EXPECT_TRUE(std::isfinite(c->collider->height()));
    }
    // Generating with a count of 0 also clears the three old links.
    rope->Generate();
    EXPECT_TRUE(rope->Chains().empty()) << "no nodes for no links";
}

TEST_F(DynamicRopeTest, ATearPlaysItsEffectAtTheHitPointAndShrinksTheRopeAway) {
    // The template sits in the dormant scene and does not play on awake, so it stays apart from
    // the copy that the tear plays.
    GameObject* fx = GameObject::Create("Snap", engine::World::Get().dormantScene());
    fx->AddComponent<engine::ParticleSystem>()->main().playOnAwake = false;
    auto* particles = fx->AddComponent<PoolableParticles>();
    particles->particleSystem = fx->GetComponent<engine::ParticleSystem>();
    DynamicRope* rope = MakeRope(4, 2.0f);
    rope->tearEffect = particles;

    Frame();  // the tear runs on frame time
    rope->Tear({0.2f, 4.1f, 0});
    PoolableParticles* played = nullptr;
    // The search includes inactive objects and skips the template, which leaves the copy made for
    // this tear.
    for (auto* p : engine::FindObjectsOfType<PoolableParticles>(true))
        if (p != particles) played = p;
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->transform()->position(), Vector3(0.2f, 4.1f, 0));

    std::vector<float> lengths;
    // Each length is noted before its frame runs, so the list opens with the full length; eight
    // rounds bound a rope that never switches off.
    for (int i = 0; i < 8 && rope->gameObject()->activeSelf(); ++i) {
        lengths.push_back(rope->Length());
        Frame();
    }
    // A quarter of 2.0 is 0.5 a frame. The rope is still active at length 0 and is switched off by
    // the frame after.
    EXPECT_EQ(lengths, (std::vector<float>{2.0f, 1.5f, 1.0f, 0.5f, 0.0f})) << "a quarter of the start a frame";
    EXPECT_FALSE(rope->gameObject()->activeSelf());
}

TEST_F(DynamicRopeTest, GeneratedRopesSpaceTheirNodesByTheLinkLength) {
    GameObject* go = GameObject::Create("Vine");
    go->transform()->SetPosition({1, 2, 0});
    auto* rope = go->AddComponent<GeneratedRope>();
    rope->chainsCount = 3;
    rope->chainLength = 0.75f;
    rope->Generate();
    rope->Generate();  // again: the old nodes are cleared first
    // Checked with no frame in between: the first three nodes must already be gone, or there would
    // be six children.
    ASSERT_EQ(go->transform()->childCount(), 3);
    ASSERT_EQ(rope->chainsTransforms.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(rope->chainsTransforms[i]->position().y, 2.0f - 0.75f * static_cast<float>(i), 1e-5f);
    EXPECT_EQ(rope->Chains()[0]->GetComponent<DamagableCollisionObject>(), nullptr) << "only dynamic ropes take hits";
}

TEST_F(DynamicRopeTest, TheLineRunsFromTheBottomLinkUpAndBackDownOnACopy) {
    DynamicRope* rope = MakeRope(4, 2.0f);
    GameObject* go = GameObject::Create("Line");
    // Inactive until the rope and line are set, because the drawer sizes the line on activation,
    // before any frame has run.
    go->SetActive(false);
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* drawer = go->AddComponent<RopeLineRenderer>();
    drawer->rope = rope;
    drawer->lineRenderer = line;
    drawer->dublicate = true;
    drawer->dublicateOffsetZ = 0.5f;
    drawer->endOffset = 0.25f;
    go->SetActive(true);
    // Four links drawn twice, once for the rope and once for the copy.
    ASSERT_EQ(line->positionCount(), 8);
    EXPECT_FLOAT_EQ(line->startWidth(), rope->Width());
    // The points themselves are written during a frame.
    Frame();
    for (int j = 0; j < 4; ++j) {
        Vector3 link = rope->Chains()[j]->Transform()->position();
        // The end offset lengthens the line only at the bottom link, by 0.25 downwards, and the
        // copy follows it.
        if (j == 3) link.y -= 0.25f;
        // Link 0, the top one, takes points 3 and 4, and the bottom one takes 0 and 7, so the two
        // strands join at the top in one unbroken line.
        EXPECT_EQ(line->GetPosition(3 - j), link) << j;
        EXPECT_EQ(line->GetPosition(4 + j), Vector3(link.x, link.y, link.z + 0.5f)) << j;
    }
}

TEST_F(DynamicRopeTest, ALineWithNothingToDrawSwitchesItselfOff) {
    GameObject* go = GameObject::Create("Line");
    // The object is active, so the drawer wakes at once, with neither rope nor line assigned.
    auto* drawer = go->AddComponent<RopeLineRenderer>();
    EXPECT_FALSE(drawer->enabled());
}

TEST_F(DynamicRopeTest, ALoadCutLooseFallsAndALoadWithoutAJointIgnoresTheCut) {
    DynamicRope* rope = MakeRope(4, 2.0f);
    rope->RecalculateLength();
    // The bottom link is at 5 - 3 x 0.5 = 3.5 and the joint holds 0.5 below it, so the load starts
    // at 3, already in its resting place.
    GameObject* load = MakeBox("Saw", {0, 3, 0}, {0.4f, 0.4f, 0.4f});
    AddBody(load, 1.0f);
    auto* joint = load->AddComponent<engine::ConfigurableJoint>();
    joint->SetConnectedBody(rope->Chains().back()->Rigidbody());
    // Turned off before the anchor is given, so that the joint keeps that anchor instead of
    // working out its own.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedAnchor({0, -0.5f, 0});
    joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Locked;
    auto* swing = load->AddComponent<RopeSwingObject>();
    Step(30);
    const float hanging = load->transform()->position().y;
    EXPECT_NEAR(hanging, 3.0f, 0.1f) << "at the end of the bottom link";

    swing->Disconnect();
    // The joint is gone as soon as Disconnect returns, without waiting for the end of a frame.
    EXPECT_EQ(load->GetComponent<engine::ConfigurableJoint>(), nullptr);
    Step(30);
    EXPECT_LT(load->transform()->position().y, hanging - 0.5f) << "it falls freely";
    swing->Disconnect();  // nothing left to cut
}

}  // namespace
