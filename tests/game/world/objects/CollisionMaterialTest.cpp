/*
 * Checks how a surface material answers contact questions: which normal to use, how deep a blade
 * goes and whether it harms the knife. Most tests set fields on a local material and call its
 * methods directly, with no physics running. The last one loads the shipped materials through the
 * asset store, which the fixture empties before and after each test so that no loaded asset
 * carries over.
 */
#include "game/world/objects/CollisionMaterial.h"

#include <gtest/gtest.h>

#include "engine/runtime/Assets.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using Rule = CollisionMaterial::NormalDirection;

class CollisionMaterialTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Assets::Clear();
    }
    void TearDown() override {
        engine::Assets::Clear();
        TestWorld::TearDown();
    }
};

// These are the values a material has when nothing is configured: no softening, no damage and no
// valid sound.
TEST_F(CollisionMaterialTest, DefaultsLetEverythingStickSoftly) {
    CollisionMaterial m;
    EXPECT_EQ(m.angleTolerance, 0.0f);
    EXPECT_EQ(m.normalType, Rule::ObjectNormal);
    EXPECT_EQ(m.hardness, 0.0f);
    EXPECT_TRUE(m.knifeInertiaOnStuck);
    EXPECT_FALSE(m.damageKnife);
    EXPECT_FALSE(m.materialTypeSound.IsValid());
}

TEST_F(CollisionMaterialTest, NormalRuleTable) {
    auto* board = engine::GameObject::Create("Board");
    board->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));  // up axis now points -x
    // Unit length, since 0.36 + 0.64 = 1, and different from both world up and the board's -x up.
    // Each rule therefore gives a result that can't be mistaken for another's.
    const Vector3 contactNormal{0.6f, 0.8f, 0};
    struct Case {
        Rule rule;
        const engine::Transform* receiver;
        Vector3 expected;
    };
    // Besides the named rules, the table pins two fallbacks: a rule value outside the enum acts as
    // ObjectUp, and ObjectUp without a receiver gives world up.
    const Case cases[] = {
        {Rule::ObjectNormal, board->transform(), contactNormal},
        {Rule::WorldUp, board->transform(), Vector3::up()},
        {Rule::ObjectUp, board->transform(), {-1, 0, 0}},
        {static_cast<Rule>(7), board->transform(), {-1, 0, 0}},  // unknown values use the object's up
        {Rule::ObjectUp, nullptr, Vector3::up()},
    };
    for (const Case& c : cases) {
        CollisionMaterial m;
        m.normalType = c.rule;
        const Vector3 n = m.SurfaceNormal(contactNormal, c.receiver);
        EXPECT_NEAR((n - c.expected).magnitude(), 0.0f, 1e-5f) << static_cast<int>(c.rule);
    }
}

// Softening scales the depth by 1 - hardness: 0.4 at hardness 0.25 becomes 0.4 * 0.75 = 0.3, and
// at hardness 1 even a depth of 5 becomes 0.
TEST_F(CollisionMaterialTest, HardnessAndDamageTable) {
    struct Case {
        float hardness;
        float depth;
        float softened;
    };
    for (Case c : {Case{0, 0.3f, 0.3f}, Case{0.25f, 0.4f, 0.3f}, Case{1, 5, 0}}) {
        CollisionMaterial m;
        m.hardness = c.hardness;
        EXPECT_FLOAT_EQ(m.Soften(c.depth), c.softened);
    }
    CollisionMaterial harmless, spikes;
    spikes.damageKnife = true;
    // A contact may have no material, so the static check takes a null pointer and answers no.
    EXPECT_FALSE(CollisionMaterial::DamagesKnife(nullptr));
    EXPECT_FALSE(CollisionMaterial::DamagesKnife(&harmless));
    EXPECT_TRUE(CollisionMaterial::DamagesKnife(&spikes));
}

TEST_F(CollisionMaterialTest, ShippedMaterialsKeepTheirRoles) {
    // Tuning numbers may change; what each material is for may not.
    struct Case {
        const char* path;
        Rule rule;
        bool letsBladesIn;  // hardness below 1
        bool damageKnife;
        bool resonates;
    };
    const Case cases[] = {
        {"tuning/materials/Wood", Rule::ObjectNormal, true, false, true},
        {"tuning/materials/WoodTop", Rule::WorldUp, true, false, true},
        {"tuning/materials/Metal", Rule::ObjectNormal, false, false, false},
        {"tuning/materials/Spikes", Rule::ObjectNormal, false, true, false},
    };
    for (const Case& c : cases) {
        auto* m = engine::Assets::Load<CollisionMaterial>(c.path);
        ASSERT_NE(m, nullptr) << c.path;
        EXPECT_EQ(m->normalType, c.rule) << c.path;
        // Hardness 1 reduces every depth to 0, so this comparison separates surfaces a blade can
        // enter from those it can't.
        EXPECT_EQ(m->hardness < 1.0f, c.letsBladesIn) << c.path;
        EXPECT_EQ(m->damageKnife, c.damageKnife) << c.path;
        EXPECT_EQ(m->resonation.get() != nullptr, c.resonates) << c.path;
    }
}

}  // namespace
