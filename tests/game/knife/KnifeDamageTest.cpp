// The knife's fighting values: stats and skills from its data, the damage it deals (normal,
// critical, scratch) and takes (invincibility, dodges, freeing), with seeded rolls.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/knife/Knife.h"
#include "game/knife/KnifeDataDependency.h"
#include "game/progression/data/BaseBuffsSkill.h"
#include "game/world/damage/DamagableObject.h"
#include "game/world/objects/Blinker.h"
#include "tests/game/knife/KnifeTestScene.h"
#include "tests/support/TestWorld.h"

// A knife part that records the data it is given.
class RecordingKnifeDataDependency : public KnifeDataDependency {
public:
    // Holds the argument of each call in call order, null included, so a test can check both what
    // a part was given and how often.
    std::vector<KnifeData*> seen;
    void UpdateData(KnifeData* knifeData) override { seen.push_back(knifeData); }
    void UpdateData(KnifeData* knifeData, uint8_t) override { seen.push_back(knifeData); }
    static void Reflect(engine::TypeBuilder<RecordingKnifeDataDependency>& t) {
        t.Base<KnifeDataDependency>();
    }
};

namespace {

using engine::Vector3;
using namespace knife_test;

const Vector3 kUp{0, 1, 0};

class KnifeDamageTest : public testing_support::TestWorld {
protected:
    static KnifeLevelData Level(int hp, int damage, float crit, float critPower, float dodge) {
        KnifeLevelData l;
        l.hp = hp;
        l.damage = damage;
        l.critHitProbability = crit;
        l.critHitPower = critPower;
        l.dodgeProbability = dodge;
        return l;
    }
    // The fixture keeps ownership and hands out a raw pointer. Each KnifeData sits in its own heap
    // block, so the pointer stays valid when the vector grows. Levels are indexed from 0 in the
    // order given.
    KnifeData* Data(std::vector<KnifeLevelData> levels) {
        auto d = std::make_unique<KnifeData>();
        d->SetName("TestKnife");
        d->levelData = std::move(levels);
        owned.push_back(std::move(d));
        return owned.back().get();
    }
    // Owned by the fixture in the same way as the data. The two buffs are fractions on top of the
    // base value: a damageBuff of 0.5 turns 20 into 30.
    BaseBuffsSkill* Skill(int addHealth, float damageBuff, float dodgeBuff) {
        auto s = std::make_unique<BaseBuffsSkill>();
        s->addHealth = addHealth;
        s->damageBuff = damageBuff;
        s->dodgeProbBuff = dodgeBuff;
        skills.push_back(std::move(s));
        return skills.back().get();
    }
    Knife* KnifeWith(KnifeData* data) {
        Knife* knife = MakeKnife({.stuckDepth = 0.05f});
        knife->Init(data);
        return knife;
    }
    // A damageable block the knife hits; returns the damage of each hit in order.
    engine::GameObject* Block(int health = 1000) {
        auto* go = MakeSurface("Block", {0, -1, 0}, {4, 1, 1}, materials.Make({}), true);
        // The object is inactive while the component is added and set up, so the maximum health is
        // in place when the block becomes active.
        go->SetActive(false);
        auto* d = go->AddComponent<DamagableObject>();
        d->SetMaxHealth(health);
        go->SetActive(true);
        return go;
    }

    std::vector<std::unique_ptr<KnifeData>> owned;
    std::vector<std::unique_ptr<BaseBuffsSkill>> skills;
    Materials materials;
};

TEST_F(KnifeDamageTest, StatsComeFromTheCurrentLevelAndOpenedSkills) {
    KnifeData* data = Data({Level(3, 10, 0.1f, 1.5f, 0.2f), Level(5, 20, 0.2f, 2.0f, 0.4f)});
    data->magnetRadius = 1.5f;
    data->skills = {{Skill(2, 0.5f, 0.0f), 0}, {Skill(0, 0.0f, 0.5f), 1}, {Skill(100, 0.0f, 0.0f), 2}};
    data->SetLevel(1);
    Knife* knife = KnifeWith(data);

    EXPECT_EQ(knife->Hp().Value(), 5 + 2);
    EXPECT_EQ(knife->DamagePower().Value(), 30);
    EXPECT_FLOAT_EQ(knife->CritHitProbability().Value(), 0.2f);
    EXPECT_FLOAT_EQ(knife->CritHitAdditioanlDamage().Value(), 2.0f);
    EXPECT_FLOAT_EQ(knife->DodgeProbability().Value(), 0.4f * 1.5f);
    EXPECT_FLOAT_EQ(knife->MagnetRadius().Value(), 1.5f);
    EXPECT_EQ(knife->Skills().size(), 2u) << "a skill opening at the knife's level counts; a higher one not";

    // Loading again takes the skills off first, so nothing adds up twice.
    knife->Init(data);
    EXPECT_EQ(knife->Hp().Value(), 7);
    EXPECT_EQ(knife->DamagePower().Value(), 30);

    // The mode's extra skill comes and goes.
    BaseBuffsSkill* luck = Skill(1, 0.0f, 0.0f);
    knife->AddSkill(luck);
    EXPECT_EQ(knife->Hp().Value(), 8);
    knife->RemoveSkill(luck);
    EXPECT_EQ(knife->Hp().Value(), 7);
    EXPECT_EQ(knife->Skills().size(), 2u);
}

// Null is valid input for Init: it zeroes the stats, leaves no skills and is still passed on to
// the parts, so a part must accept null.
TEST_F(KnifeDamageTest, WithoutDataStatsAreZeroAndThePartsHearNone) {
    Knife* knife = MakeKnife();
    auto* part = engine::GameObject::Create("Model");
    part->transform()->SetParent(knife->transform(), false);
    part->SetActive(false);
    auto* dependency = part->AddComponent<RecordingKnifeDataDependency>();
    knife->Init(nullptr);
    EXPECT_EQ(knife->Hp().Value(), 0);
    EXPECT_EQ(knife->DamagePower().Value(), 0);
    EXPECT_TRUE(knife->Skills().empty());
    EXPECT_EQ(dependency->seen, (std::vector<KnifeData*>{nullptr})) << "inactive parts are updated too";
    KnifeData* data = Data({Level(3, 10, 0, 1, 0)});
    knife->Init(data);
    EXPECT_EQ(dependency->seen, (std::vector<KnifeData*>{nullptr, data}));
}

// A hardness of 1 makes the knife scratch rather than stick. A power of 11 gives 1.1 and so 2, 25
// gives 2.5 and so 3, 5 gives 0.5 and so 1, while 0 stays 0: there is no minimum of one point.
TEST_F(KnifeDamageTest, AScratchIsATenthOfTheDamageRoundedUp) {
    const struct { int power, scratch; } cases[] = {{5, 1}, {10, 1}, {11, 2}, {0, 0}, {25, 3}};
    for (const auto& c : cases) {
        Knife* knife = KnifeWith(Data({Level(3, c.power, 0, 1, 0)}));
        auto* block = MakeSurface("Crate", {0, -1, 0}, {4, 1, 1}, materials.Make({.hardness = 1}), true);
        block->SetActive(false);
        block->AddComponent<DamagableObject>()->SetMaxHealth(100);
        block->SetActive(true);
        std::vector<DamageData> hits;
        knife->OtherObjectDamaged.Subscribe([&](const CollisionInfo&, DamageData d) { hits.push_back(d); });
        // The contact is handed to the knife directly instead of coming from a physics step, so
        // the one call must yield exactly one hit.
        auto contact = SyntheticContact::Tip(knife, block, kUp, 6.0f);
        knife->OnCollisionEnter(contact.collision);
        ASSERT_EQ(hits.size(), 1u) << c.power;
        EXPECT_EQ(hits[0].Damage(), c.scratch) << c.power;
        EXPECT_EQ(hits[0].powerType, DamagePowerType::Scratch);
        EXPECT_TRUE(hits[0].fromPlayer);
        EXPECT_EQ(hits[0].position, contact.points[0].point);
    }
}

// Sticks the knife into the block `count` times and returns each hit.
std::vector<DamageData> StickRepeatedly(Knife* knife, engine::GameObject* block, int count) {
    std::vector<DamageData> hits;
    knife->OtherObjectDamaged.Subscribe([&](const CollisionInfo&, DamageData d) { hits.push_back(d); });
    for (int i = 0; i < count; ++i) {
        // Frees the knife from the previous hit. The pose is then reset so that each contact is
        // built from the same place.
        knife->Unstuck();
        knife->transform()->SetPosition({0, 0, 0});
        auto contact = SyntheticContact::Tip(knife, block, kUp, 6.0f);
        knife->OnCollisionEnter(contact.collision);
    }
    return hits;
}

// A second generator with the same seed replays the rolls the knife draws. This works only while a
// hit draws exactly one value; an extra draw from engine::Random during the run would shift the
// two sequences apart.
TEST_F(KnifeDamageTest, CriticalHitsFollowTheSeededRolls) {
    constexpr uint32_t seed = 4242;
    Knife* knife = KnifeWith(Data({Level(3, 10, 0.4f, 1.25f, 0)}));
    // Seeding comes after the knife is built, so draws made while creating and loading it cannot
    // affect the sequence.
    engine::Random::InitState(seed);
    const std::vector<DamageData> hits = StickRepeatedly(knife, Block(), 20);

    engine::RandomGenerator rolls(seed);
    ASSERT_EQ(hits.size(), 20u);
    int critical = 0;
    for (const DamageData& hit : hits) {
        const bool crit = 0.4f >= rolls.value();
        critical += crit;
        EXPECT_EQ(hit.powerType, crit ? DamagePowerType::Critical : DamagePowerType::Normal);
        EXPECT_EQ(hit.Damage(), crit ? 12 : 10) << "12.5 rounds to the even neighbour";
    }
    // Guards against a seed whose rolls all fall on one side, which would leave one outcome
    // untested.
    EXPECT_GT(critical, 0);
    EXPECT_LT(critical, 20);
}

// Base damage is 10, so the raw values are 13.5, 12.5, 20 and 10.4. The two halves go to the even
// neighbour, up to 14 in one case and down to 12 in the other; rounding halves up would give 13
// for the second.
TEST_F(KnifeDamageTest, CriticalDamageRoundsHalvesToEven) {
    const struct {
        float power;
        int damage;
    } cases[] = {{1.35f, 14}, {1.25f, 12}, {2.0f, 20}, {1.04f, 10}};
    for (const auto& c : cases) {
        Knife* knife = KnifeWith(Data({Level(3, 10, 1.0f, c.power, 0)}));
        const auto hits = StickRepeatedly(knife, Block(), 1);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].powerType, DamagePowerType::Critical) << "a chance of 1 always hits critically";
        EXPECT_EQ(hits[0].Damage(), c.damage) << c.power;
    }
}

// As with critical hits, a second generator replays the rolls, one for each dodgeable hit. Both
// outcomes leave the knife failed; they differ in which event is raised and whether the knife
// comes loose.
TEST_F(KnifeDamageTest, DodgesFollowTheSeededRollsAndNeverFreeTheKnife) {
    constexpr uint32_t seed = 777;
    KnifeData* data = Data({Level(3, 10, 0, 1, 0.5f)});
    Knife* knife = KnifeWith(data);
    auto* floor = MakeSurface("Floor", {0, -1, 0}, {4, 1, 1}, nullptr, false);
    std::vector<std::string> events;
    knife->Dodged.Subscribe([&] { events.push_back("dodged"); });
    knife->Damaged.Subscribe([&](int d, bool dodgable) {
        events.push_back("damaged " + std::to_string(d) + (dodgable ? " dodgable" : ""));
    });
    engine::Random::InitState(seed);
    engine::RandomGenerator rolls(seed);
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) {
        // Damage frees the knife, so it is placed on the floor again in each round to be stuck
        // when hit.
        knife->PlaceTo(PointOn(floor->transform(), {0, 0, 0}, kUp));
        knife->ApplyDamage(2, true);
        const bool dodged = 0.5f >= rolls.value();
        expected.push_back(dodged ? "dodged" : "damaged 2 dodgable");
        EXPECT_TRUE(knife->IsFailed());
        EXPECT_EQ(knife->IsStucked(), dodged) << "a dodge leaves a stuck knife stuck; damage frees it";
    }
    EXPECT_EQ(events, expected);
}

// The dodge chance is 1, so if the chance were looked at for the first five hits, none would do
// damage.
TEST_F(KnifeDamageTest, AHitThatCannotBeDodgedIsNeverDodged) {
    Knife* knife = KnifeWith(Data({Level(3, 10, 0, 1, 1.0f)}));
    int dodged = 0, damaged = 0;
    knife->Dodged.Subscribe([&] { ++dodged; });
    knife->Damaged.Subscribe([&](int, bool) { ++damaged; });
    for (int i = 0; i < 5; ++i) knife->ApplyDamage(1, false);
    EXPECT_EQ(dodged, 0);
    EXPECT_EQ(damaged, 5);
    knife->ApplyDamage(1, true);
    EXPECT_EQ(dodged, 1) << "a chance of 1 dodges every dodgeable hit";
}

// The clock is set by hand and no frame runs. Four seconds from 10.0 end at 14.0, and that moment
// still belongs to the invincibility; a millisecond later damage lands. The hits are not
// dodgeable, so a dodge cannot be what holds the first one back.
TEST_F(KnifeDamageTest, InvincibilityIgnoresDamageUpToItsEndAndBlinks) {
    Knife* knife = KnifeWith(Data({Level(3, 10, 0, 1, 0)}));
    int damaged = 0;
    knife->Damaged.Subscribe([&](int, bool) { ++damaged; });
    EXPECT_FALSE(knife->IsInvincible()) << "a new knife is not invincible";
    engine::Time::time = 10.0;
    knife->MakeInvincible(4.0f);
    EXPECT_TRUE(knife->GetComponent<Blinker>()->IsPlaying());
    engine::Time::time = 14.0;
    knife->ApplyDamage(1, false);
    EXPECT_EQ(damaged, 0) << "damage at exactly the end is ignored";
    engine::Time::time = 14.001;
    knife->ApplyDamage(1, false);
    EXPECT_EQ(damaged, 1);
}

}  // namespace
