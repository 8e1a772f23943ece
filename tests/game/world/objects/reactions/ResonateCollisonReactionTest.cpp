// The resonance of a struck object: its size, its timing, overlapping strokes, a knife that
// leaves meanwhile, and every missing piece that turns it off.
#include "game/world/objects/reactions/ResonateCollisonReaction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/GameObject.h"
#include "game/core/AnimationCurveScriptableObject.h"
#include "game/knife/Knife.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using namespace knife_test;

// Tests the two static formulas first, then the running effect on a struck bell. The fixture gives
// the surface a material with a pulse curve and a child root to scale; Stick sends a synthetic tip
// contact through the knife, and the reaction then moves the knife and scales the root frame by
// frame. Tests watch RunningResonances and the root's scale, which must come back to 2 once the
// strokes are over.
TEST(ResonateImpulseTest, TheKnifesMomentumAsAShareOfTheCap) {
    struct Case {
        float mass, speed, impulse;
    };
    // The results fit mass x speed / 20, held at 1: 1 x 30 gives 1.5 and is capped, 1 x 5 gives
    // 0.25, and 0.5 x 20 gives 0.5.
    const Case cases[] = {{1, 30, 1.0f}, {1, 5, 0.25f}, {2, 5, 0.5f}, {1, 0, 0.0f}, {0.5f, 20, 0.5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ResonateCollisonReaction::Impulse(c.mass, c.speed), c.impulse)
            << c.mass << " " << c.speed;
}

TEST(ResonateGrowthTest, NoGrowthAlongAnAxisWithoutSize) {
    // Growth is the impulse divided by the size on each axis, 1 / 2 and 1 / 4 here; the size of 0
    // must yield 0 and not a division by zero.
    const Vector3 g = ResonateCollisonReaction::Growth(1.0f, {2, 0, 4});
    EXPECT_FLOAT_EQ(g.x, 0.5f);
    EXPECT_FLOAT_EQ(g.y, 0.0f);
    EXPECT_FLOAT_EQ(g.z, 0.25f);
}

class ResonateCollisonReactionTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        curve = std::make_unique<AnimationCurveScriptableObject>();
        // Up to 1 and back to 0 over 0.4 s.
        curve->Value = engine::AnimationCurve({{0.0f, 0.0f}, {0.2f, 1.0f}, {0.4f, 0.0f}});
        wood = materials.Make({});
        // The material holds only a raw pointer; the fixture owns the curve and has to outlive its
        // use.
        wood->resonation = curve.get();
        surface = MakeSurface("Bell", {0, -1, 0}, {4, 1, 1}, wood);
        // Switched off while the reaction is added and wired, so it first becomes active with its
        // receiver and root in place.
        surface->SetActive(false);
        root = engine::GameObject::Create("Body");
        root->transform()->SetParent(surface->transform(), false);
        // A resting scale other than 1 shows whether the effect restores the scale it found or
        // merely resets to one.
        root->transform()->SetLocalScale({2, 2, 2});
        reaction = surface->AddComponent<ResonateCollisonReaction>();
        reaction->collisionObject = surface->GetComponent<CollisionObject>();
        reaction->resonationRoot = root->transform();
        surface->SetActive(true);
    }
    // The contact's normal points up, so the knife's quiver shows in y. The default speed of 10 is
    // enough to stick in the fixture's material.
    Knife* Stick(float speed = 10.0f) {
        Knife* knife = MakeKnife();
        auto c = SyntheticContact::Tip(knife, surface, {0, 1, 0}, speed);
        knife->OnCollisionEnter(c.collision);
        return knife;
    }
    Vector3 Scale() const { return root->transform()->localScale(); }

    std::unique_ptr<AnimationCurveScriptableObject> curve;
    Materials materials;
    CollisionMaterial* wood = nullptr;
    engine::GameObject* surface = nullptr;
    engine::GameObject* root = nullptr;
    ResonateCollisonReaction* reaction = nullptr;
};

TEST_F(ResonateCollisonReactionTest, AStuckKnifeQuiversAndTheObjectPulsesForTheCurvesLength) {
    Knife* knife = Stick();
    ASSERT_TRUE(knife->IsStucked());
    const Vector3 rest = knife->transform()->position();
    float largestScale = 0.0f, largestOffset = 0.0f;
    int frames = 0;
    // The frame limit ends the loop if a resonance never finishes; the frame count below would
    // then fail.
    while (reaction->RunningResonances() > 0 && frames < 100) {
        Frame();
        ++frames;
        largestScale = std::max(largestScale, Scale().x);
        largestOffset = std::max(largestOffset, std::fabs(knife->transform()->position().y - rest.y));
    }
    EXPECT_NEAR(frames, 24, 1) << "0.4 s at 60 frames a second";
    EXPECT_GT(largestScale, 2.05f);
    EXPECT_GT(largestOffset, 0.05f) << "along the contact normal";
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
    EXPECT_NEAR((knife->transform()->position() - rest).magnitude(), 0.0f, 1e-5f);
}

TEST_F(ResonateCollisonReactionTest, OverlappingStrokesEndAtTheScaleBeforeTheFirst) {
    Stick();
    // Eight frames are about 0.13 s, still before the curve's peak at 0.2 s, so the object is
    // enlarged when the second knife arrives.
    Frames(8);
    ASSERT_GT(Scale().x, 2.01f) << "the second stroke comes mid-pulse";
    Stick();
    Frames(60);
    EXPECT_EQ(reaction->RunningResonances(), 0);
    // Had the second stroke taken the enlarged scale as its resting one, the object would stay
    // bigger than 2.
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
}

TEST_F(ResonateCollisonReactionTest, AKnifeThrownOffMidwayIsNoLongerMoved) {
    Knife* knife = Stick();
    Frames(6);
    knife->Unstuck();
    // Detached as well, so the bell's own pulse cannot carry the knife along through the
    // hierarchy.
    knife->transform()->SetParent(nullptr, true);
    knife->transform()->SetPosition({10, 10, 0});
    knife->rigidbody->SetIsKinematic(true);  // held where it was put
    // With the 6 frames before, this is well past the 24 or so the curve lasts, so both the knife
    // and the scale are checked after the pulse has ended.
    Frames(40);
    EXPECT_EQ(knife->transform()->position(), Vector3(10, 10, 0));
    EXPECT_EQ(Scale(), Vector3(2, 2, 2));
}

TEST_F(ResonateCollisonReactionTest, AZeroSizedMeshAxisGivesNoNaN) {
    auto* filter = root->AddComponent<engine::MeshFilter>();
    auto mesh = std::make_shared<engine::Mesh>();
    // The bounds measure 1 by 1 by 0, which makes z the axis that would divide by zero.
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}});  // flat in z
    mesh->SetTriangles({0, 1, 2});
    mesh->RecalculateBounds();
    filter->SetMesh(mesh);
    Stick();
    // Twelve frames reach the curve's peak at 0.2 s, where a bad growth value would show most.
    for (int i = 0; i < 12; ++i) {
        Frame();
        EXPECT_TRUE(std::isfinite(Scale().x) && std::isfinite(Scale().y) && std::isfinite(Scale().z)) << i;
        // The flat axis does not grow at all, in any frame of the pulse.
        EXPECT_FLOAT_EQ(Scale().z, 2.0f);
    }
}

TEST_F(ResonateCollisonReactionTest, NothingResonatesWithoutEveryPiece) {
    struct Case {
        const char* name;
        bool bounce, noMaterialCurve, noRoot, noReceiver;
    };
    const Case cases[] = {
        {"a bounce", true, false, false, false},
        {"no curve", false, true, false, false},
        {"no root", false, false, true, false},
        {"no receiver", false, false, false, true},
    };
    for (const Case& c : cases) {
        // Each row builds its own scene and tears it down at the end of the loop, so a piece
        // removed in one row is back in the next.
        SetUp();
        if (c.noMaterialCurve) wood->resonation = nullptr;
        if (c.noRoot) reaction->resonationRoot = nullptr;
        if (c.noReceiver) {
            surface->SetActive(false);
            // The replacement gets a root but no collisionObject, and wakes only when the surface
            // is switched on again.
            auto* lone = surface->AddComponent<ResonateCollisonReaction>();
            lone->resonationRoot = root->transform();
            engine::Destroy(reaction);
            reaction = lone;
            surface->SetActive(true);
            Frame();  // the first reaction goes at the end of the frame
        }
        Knife* knife = c.bounce ? MakeKnife() : Stick();
        if (c.bounce) {
            // Set before the contact is delivered, since the hit itself decides between stick and
            // bounce.
            wood->hardness = 1.0f;  // never deep enough
            auto contact = SyntheticContact::Tip(knife, surface, {0, 1, 0}, 10.0f);
            knife->OnCollisionEnter(contact.collision);
            ASSERT_FALSE(knife->IsStucked());
        }
        // Five frames fall well inside the 0.4 s pulse, so a resonance started by mistake would
        // still be running when it is checked.
        Frames(5);
        EXPECT_EQ(reaction->RunningResonances(), 0) << c.name;
        EXPECT_EQ(Scale(), Vector3(2, 2, 2)) << c.name;
        TearDown();
    }
}

}  // namespace
