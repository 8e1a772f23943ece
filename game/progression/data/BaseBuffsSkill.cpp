/*
 * Puts one set of bonuses on a thrown knife or a power record, takes it off a knife again and
 * lists the positive ones for display. Health changes the base value while the rest add to
 * fractional buffs, so Discard has to mirror Apply value by value. Both read the asset's current
 * fields, which must therefore stay the same between the two calls.
 */
#include "game/progression/data/BaseBuffsSkill.h"

REFLECT_TYPE(BaseBuffsSkill);

void BaseBuffsSkill::Reflect(engine::TypeBuilder<BaseBuffsSkill>& t) {
    t.Base<AbstractScriptableSkill>()
        .Field("addHealth", &BaseBuffsSkill::addHealth)
        .Field("damageBuff", &BaseBuffsSkill::damageBuff)
        .Field("critHitProbBuff", &BaseBuffsSkill::critHitProbBuff)
        .Field("critHitAddDamageBuff", &BaseBuffsSkill::critHitAddDamageBuff)
        .Field("dodgeProbBuff", &BaseBuffsSkill::dodgeProbBuff)
        .Field("magentRadiusBuff", &BaseBuffsSkill::magentRadiusBuff);
}

void BaseBuffsSkill::Apply(const KnifeStats& knife) {
    // As part of the base, the addition is itself scaled by a health buff: 100 + 20 with a buff of
    // 0.5 gives 180.
    knife.Hp.SetBaseValue(knife.Hp.BaseValue() + addHealth);
    knife.CritHitAdditioanlDamage.AddBuff(critHitAddDamageBuff);
    knife.DamagePower.AddBuff(damageBuff);
    knife.CritHitProbability.AddBuff(critHitProbBuff);
    knife.DodgeProbability.AddBuff(dodgeProbBuff);
    knife.MagnetRadius.AddBuff(magentRadiusBuff);
}

// Must stay in step with the knife overload, or the power rating would no longer reflect what the
// skill does to a thrown knife.
void BaseBuffsSkill::Apply(KnifePowerData& power) {
    power.hp().SetBaseValue(power.hp().BaseValue() + addHealth);
    power.dodgeProbability().AddBuff(dodgeProbBuff);
    power.critHitProbability().AddBuff(critHitProbBuff);
    power.critHitAdditioanlDamage().AddBuff(critHitAddDamageBuff);
    power.damagePowerMobs().AddBuff(damageBuff);
    power.magnetRadius().AddBuff(magentRadiusBuff);
}

// Call it only for a skill that was applied: health would otherwise drop below its former base,
// and RemoveBuff would eat into other skills' buffs until it stops at 0.
void BaseBuffsSkill::Discard(const KnifeStats& knife) {
    knife.Hp.SetBaseValue(knife.Hp.BaseValue() - addHealth);
    knife.CritHitAdditioanlDamage.RemoveBuff(critHitAddDamageBuff);
    knife.DamagePower.RemoveBuff(damageBuff);
    knife.CritHitProbability.RemoveBuff(critHitProbBuff);
    knife.DodgeProbability.RemoveBuff(dodgeProbBuff);
    knife.MagnetRadius.RemoveBuff(magentRadiusBuff);
}

const std::vector<KnifeBuffData>& BaseBuffsSkill::BuffData() {
    // Refilled on each call, so a caller that needs the earlier lines must copy them.
    buffData_.clear();
    if (addHealth > 0) buffData_.push_back({KnifeBuffType::Health, static_cast<float>(addHealth), false});
    auto fraction = [this](KnifeBuffType type, float v) {
        // Values stay fractions here and ToString multiplies them: 0.15 reads as "15%".
        if (v > 0) buffData_.push_back({type, v, true});
    };
    fraction(KnifeBuffType::Damage, damageBuff);
    fraction(KnifeBuffType::CritProbability, critHitProbBuff);
    fraction(KnifeBuffType::CritPower, critHitAddDamageBuff);
    fraction(KnifeBuffType::Dodge, dodgeProbBuff);
    fraction(KnifeBuffType::Magnetism, magentRadiusBuff);
    return buffData_;
}
