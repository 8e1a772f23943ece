#pragma once
// The one kind of skill: fixed additions to a knife's health and fractional buffs.
#include <vector>

#include "game/progression/data/AbstractScriptableSkill.h"
#include "game/progression/data/KnifeBuffType.h"

class BaseBuffsSkill : public AbstractScriptableSkill {
public:
    int addHealth = 0;  // added to the health base value, not to its buff
    float damageBuff = 0;
    float critHitProbBuff = 0;
    float critHitAddDamageBuff = 0;
    float dodgeProbBuff = 0;
    float magentRadiusBuff = 0;

    void Apply(const KnifeStats& knife) override;
    void Apply(KnifePowerData& power) override;
    void Discard(const KnifeStats& knife) override;

    // One line per positive value; the same list object on every call.
    const std::vector<KnifeBuffData>& BuffData();

    static void Reflect(engine::TypeBuilder<BaseBuffsSkill>& t);

private:
    std::vector<KnifeBuffData> buffData_;
};
