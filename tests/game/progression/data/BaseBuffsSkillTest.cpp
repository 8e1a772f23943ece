/*
 * Checks the numbers behind knife upgrades: values that carry a relative buff, skills that apply
 * such buffs to a knife, the texts that describe them, and values read from a level table. A skill
 * adds health to the base value but works through the buff for the other stats tested, and Discard
 * reverses both. The stats are reached through references or shared records, so changes made by a
 * skill are seen by the holder.
 */
#include "game/progression/data/BaseBuffsSkill.h"

#include <gtest/gtest.h>

#include "game/progression/data/UpgradableValue.h"

namespace {

TEST(BuffableValueTest, IntRoundsDownAndFloatsScale) {
    BuffableInt hp(7);
    EXPECT_EQ(hp.Value(), 7);
    // The value is base * (1 + buff), here 7 * 1.5 = 10.5, and the int version drops the fraction.
    hp.AddBuff(0.5f);
    EXPECT_EQ(hp.Value(), 10);
    BuffablePercent crit(0.2f);
    crit.AddBuff(0.5f);
    EXPECT_FLOAT_EQ(crit, 0.3f);
    BuffableFloat radius;
    // A base of 0 stays 0 whatever the buff, since buffs only scale.
    radius.AddBuff(1);
    EXPECT_EQ(radius.Value(), 0.0f);
}

TEST(BuffableValueTest, BuffNeverGoesNegative) {
    BuffableInt v(10);
    v.AddBuff(0.3f);
    // 0.3 - 0.5 is stored as 0, not -0.2. The next buff of 0.3 therefore counts in full, and
    // removing 0.1 leaves 0.2.
    v.AddBuff(-0.5f);
    EXPECT_EQ(v.Buff(), 0.0f);
    v.AddBuff(0.3f);
    v.RemoveBuff(0.1f);
    EXPECT_FLOAT_EQ(v.Buff(), 0.2f);
    v.RemoveBuff(0.4f);
    EXPECT_EQ(v.Buff(), 0.0f);
    v.AddBuff(2);
    v.ResetBuffs();
    EXPECT_EQ(v.Value(), 10);
}

// A thrown knife's stats as the knife holds them.
struct KnifeStatsHolder {
    BuffableInt hp{100};
    BuffableInt damage{10};
    BuffablePercent crit{0.2f};
    BuffablePercent critPower{1.5f};
    BuffablePercent dodge{0.1f};
    BuffableFloat magnet{2};
    // The view refers to the fields above, so it comes last and is good only while this holder
    // stays in place.
    KnifeStats view{hp, damage, crit, critPower, dodge, magnet};
};

TEST(BaseBuffsSkillTest, ApplyThenDiscardRestoresTheKnife) {
    BaseBuffsSkill skill;
    skill.addHealth = 20;
    skill.damageBuff = 0.5f;
    skill.magentRadiusBuff = 0.25f;
    skill.critHitAddDamageBuff = 0.1f;
    KnifeStatsHolder knife;
    skill.Apply(knife.view);
    // Health goes into the base, which leaves its buff at 0. The others scale: damage 10 * 1.5 =
    // 15, magnet 2 * 1.25 = 2.5, critical power 1.5 * 1.1 = 1.65.
    EXPECT_EQ(knife.hp.Value(), 120);
    EXPECT_EQ(knife.hp.Buff(), 0.0f);
    EXPECT_EQ(knife.damage.Value(), 15);
    EXPECT_FLOAT_EQ(knife.magnet, 2.5f);
    EXPECT_FLOAT_EQ(knife.critPower, 1.65f);
    skill.Discard(knife.view);
    EXPECT_EQ(knife.hp.Value(), 100);
    EXPECT_EQ(knife.damage.Value(), 10);
    EXPECT_FLOAT_EQ(knife.magnet, 2.0f);
    EXPECT_EQ(knife.critPower.Buff(), 0.0f);
}

TEST(BaseBuffsSkillTest, PowerRecordCopiesShareTheirBuffables) {
    BaseBuffsSkill skill;
    skill.addHealth = 5;
    skill.dodgeProbBuff = 1;
    KnifePowerData power;
    power.hp().SetBaseValue(10);
    power.dodgeProbability().SetBaseValue(0.1f);
    // The copy shares its buffables with the original, so applying the skill to the copy shows in
    // power: 10 + 5 = 15 and 0.1 * 2 = 0.2.
    KnifePowerData copy = power;
    skill.Apply(copy);
    EXPECT_EQ(power.hp().Value(), 15);
    EXPECT_FLOAT_EQ(power.dodgeProbability(), 0.2f);
    EXPECT_EQ(power.damagePowerMobs().Value(), 0);  // made on first access
}

TEST(BaseBuffsSkillTest, BuffDataListsPositiveValuesInOrder) {
    BaseBuffsSkill skill;
    skill.damageBuff = 0.1f;
    skill.dodgeProbBuff = 0.05f;
    skill.critHitProbBuff = -0.2f;
    // The negative critical chance gets no line. The order is fixed by kind of buff, so health,
    // set later, moves in front of damage.
    const auto& lines = skill.BuffData();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].BuffType, KnifeBuffType::Damage);
    EXPECT_EQ(lines[0].ToString(), "10%");
    EXPECT_EQ(lines[1].BuffType, KnifeBuffType::Dodge);
    EXPECT_EQ(lines[1].ToString(), "5%");
    skill.addHealth = 20;
    // Calling BuffData again refills the list that lines refers to. A caller who needs the earlier
    // content has to copy it first.
    EXPECT_EQ(&skill.BuffData(), &lines);  // the same list, refilled
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].ToString(), "20");
}

TEST(KnifeBuffDataTest, PercentTexts) {
    // Percent texts keep about six significant digits and drop trailing zeros, so 0.333333 gives
    // 33.3333 and 1.0 gives 100.
    const std::vector<std::pair<float, std::string>> cases{{0.15f, "15%"}, {0.125f, "12.5%"}, {1.0f, "100%"},
                                                           {0.333333f, "33.3333%"}};
    for (const auto& [value, text] : cases) EXPECT_EQ((KnifeBuffData{KnifeBuffType::Damage, value, true}.ToString()), text);
    EXPECT_EQ((KnifeBuffData{KnifeBuffType::Health, 2.5f, false}.ToString()), "2.5");
}

TEST(BaseBuffsSkillTest, KeysComeFromTheAssetName) {
    BaseBuffsSkill skill;
    skill.SetName("SharpEdge");
    EXPECT_EQ(skill.NameKey(), "SharpEdge");
    EXPECT_EQ(skill.DescriptionKey(), "SharpEdge_desc");
}

TEST(UpgradableValueTest, ClampsIntoTheTable) {
    UpgradableInt value;
    value.levelsData = {{1, {}}, {2, {}}, {3, {}}};
    // Levels count from 0, so three records make 2 the highest level. Asking for 5 stops there and
    // reads the third value, 3.
    value.SetLevel(5);
    EXPECT_EQ(static_cast<int>(value), 3);
    EXPECT_FALSE(value.AbleToUpgrade());
    value.SetLevel(1);
    EXPECT_TRUE(value.AbleToUpgrade());
    EXPECT_EQ(value.MaxLevel(), 2);
}

// With no records there is nothing to clamp to, so reading logs an error and gives 0 instead of
// indexing the table.
TEST(UpgradableValueTest, EmptyTableLogsAndGivesZero) {
    engine::CaptureLogSink log;
    UpgradablePercent value;
    EXPECT_EQ(value.CurrentLevelData(), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level data for upgradable value does not exist!"));
    EXPECT_EQ(value.MaxLevel(), 0);
}

}  // namespace
