/*
 * Holds a knife's level and derives its level record, skin and power rating from it. SetLevel
 * keeps the level within the records and announces the change; Load goes through it too, so
 * restoring a save can raise LevelChanged. CalculatePower works on a temporary power record, so
 * skills applied there leave the asset's own data as it was.
 */
#include "game/progression/data/KnifeData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/runtime/Assets.h"

REFLECT_TYPE(KnifeData);

void KnifeSkillData::Reflect(engine::TypeBuilder<KnifeSkillData>& t) {
    t.Field("skill", &KnifeSkillData::skill).Field("openLevel", &KnifeSkillData::openLevel);
}

void KnifeSkinData::Reflect(engine::TypeBuilder<KnifeSkinData>& t) { t.Field("openLevel", &KnifeSkinData::openLevel); }

void KnifeData::Reflect(engine::TypeBuilder<KnifeData>& t) {
    t.Base<engine::ScriptableObject>()
        .Field("isUnlocked", &KnifeData::isUnlocked)
        .Field("resourceToUnlock", &KnifeData::resourceToUnlock)
        .Field("characterData", &KnifeData::characterData)
        .Field("prefabResourcePath", &KnifeData::prefabResourcePath)
        .Field("uiPrefab", &KnifeData::uiPrefab)
        .Field("magnetRadius", &KnifeData::magnetRadius)
        .Field("knifeSound", &KnifeData::knifeSound)
        .Field("skills", &KnifeData::skills)
        .Field("skins", &KnifeData::skins)
        .Field("levelData", &KnifeData::levelData)
        .Field("prefab", &KnifeData::prefab);
}

void KnifeData::SetLevel(int value) {
    if (value == level_) return;
    // Clamped before narrowing to a byte: with a top level of 10, a request for 300 gives 10
    // rather than wrapping to 44.
    level_ = static_cast<uint8_t>(std::clamp(value, 0, static_cast<int>(MaxLevel())));
    LevelChanged.Raise(level_);
}

uint8_t KnifeData::MaxLevel() const {
    // Levels are record positions, so 11 records make 10 the top level. The cap of 255 is what the
    // return type can hold.
    return levelData.empty() ? 0 : static_cast<uint8_t>(std::min<size_t>(levelData.size() - 1, 255));
}

const KnifeLevelData& KnifeData::GetLevelData(int index) const {
    if (levelData.empty()) {
        // Static, so the returned reference stays valid after the call.
        static const KnifeLevelData none;
        engine::Log::Error("KnifeData '" + name() + "' has no level records");
        return none;
    }
    int last = static_cast<int>(levelData.size()) - 1;
    return levelData[static_cast<size_t>(std::clamp(index, 0, last))];
}

uint8_t KnifeData::GetSkinLevel(uint8_t knifeLevel) const {
    // Searches from the end, so skins must be in ascending openLevel order for the best open one
    // to win: with 0, 5 and 10, knife level 7 gives skin 1. The test in the loop header precedes
    // the decrement, which keeps the unsigned index from being used below 0.
    for (size_t i = skins.size(); i-- > 0;)
        if (skins[i].openLevel <= knifeLevel) return static_cast<uint8_t>(i);
    return 0;
}

engine::GameObject* KnifeData::Prefab() {
    // Loaded on first use and then kept; with neither a prefab nor a path the result is null.
    if (!prefab && !prefabResourcePath.empty()) prefab = engine::Assets::LoadTemplate(prefabResourcePath);
    return prefab.get();
}

KnifeSaveData KnifeData::Save() const { return {name(), level_, isViewed_}; }

void KnifeData::Load(const KnifeSaveData& saveData) {
    // A saved level above the present records comes down to the top one.
    SetLevel(saveData.lvl);
    isViewed_ = saveData.isViewed;
}

int KnifeData::CalculatePower() const {
    const KnifeLevelData& lvl = CurrentLevelData();
    KnifePowerData power;
    // Base values go in before the skills, because a skill adds its health to the base and a later
    // SetBaseValue would wipe that out.
    power.hp().SetBaseValue(lvl.hp);
    power.damagePowerMobs().SetBaseValue(lvl.damage);
    power.critHitProbability().SetBaseValue(lvl.critHitProbability);
    power.critHitAdditioanlDamage().SetBaseValue(lvl.critHitPower);
    power.dodgeProbability().SetBaseValue(lvl.dodgeProbability);
    power.magnetRadius().SetBaseValue(magnetRadius);
    for (const auto& s : skills)
        if (s.openLevel <= level_ && s.skill) s.skill->Apply(power);

    float h = static_cast<float>(power.hp().Value());
    float d = static_cast<float>(power.damagePowerMobs().Value());
    float dodge = power.dodgeProbability();
    float crit = power.critHitProbability();
    float critFactor = power.critHitAdditioanlDamage();
    // Effective health times average damage, times 3: health 100, dodge 0.1, damage 20, crit
    // chance 0.5 and crit factor 2 give 110 * 40 * 3 = 13200.
    float rating = (h + dodge * h) * (d + crit * d * critFactor) * 3.0f;
    return static_cast<int>(std::nearbyint(rating));  // halves to even in the default rounding mode
}
