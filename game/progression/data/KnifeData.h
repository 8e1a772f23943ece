#pragma once
// A knife: its level table, skills, skins and unlock token. The asset name is its identity
// in saves, analytics and localization.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/ScriptableObject.h"
#include "game/audio/AudioSwitch.h"
#include "game/progression/data/AbstractScriptableSkill.h"
#include "game/progression/data/CharacterData.h"
#include "game/progression/data/KnifeLevelData.h"
#include "game/progression/data/KnifeSaveData.h"
#include "game/progression/data/ResourceValue.h"

struct KnifeSkillData {
    engine::Ref<AbstractScriptableSkill> skill;
    uint8_t openLevel = 0;  // the skill works from this knife level on

    static void Reflect(engine::TypeBuilder<KnifeSkillData>& t);
};

struct KnifeSkinData {
    uint8_t openLevel = 0;

    static void Reflect(engine::TypeBuilder<KnifeSkinData>& t);
};

class KnifeData : public engine::ScriptableObject {
public:
    bool isUnlocked = false;  // owned from the start
    engine::Event<int> LevelChanged;
    ResourceValue resourceToUnlock;
    engine::Ref<CharacterData> characterData;
    std::string prefabResourcePath;  // knife template, loaded on demand
    engine::Ref<engine::GameObject> uiPrefab;  // display model on the screens (a KnifeDataDependencyRoot)
    float magnetRadius = 0;
    AudioSwitch knifeSound;  // the knife's sound family; may be unset
    std::vector<KnifeSkillData> skills;
    std::vector<KnifeSkinData> skins;  // in rising order of openLevel
    std::vector<KnifeLevelData> levelData;
    engine::Ref<engine::GameObject> prefab;  // cached template

    uint8_t Level() const { return level_; }
    // Clamped to 0..MaxLevel; raises LevelChanged unless the value equals the current level.
    void SetLevel(int value);
    uint8_t MaxLevel() const;
    bool IsValid() const { return !levelData.empty(); }
    // The record at the current level. A knife without records logs an error and gives an
    // empty record instead of failing.
    const KnifeLevelData& CurrentLevelData() const { return GetLevelData(level_); }
    // The record at the index clamped into the table.
    const KnifeLevelData& GetLevelData(int index) const;
    uint8_t SkinLevel() const { return GetSkinLevel(level_); }
    uint8_t GetSkinLevel(uint8_t knifeLevel) const;
    const std::vector<KnifeSkillData>& Skills() const { return skills; }
    // The template: `prefab`, else loaded once from prefabResourcePath.
    engine::GameObject* Prefab();

    bool IsUnlocked() const { return isUnlockedNow_; }
    void SetUnlocked(bool v) { isUnlockedNow_ = v; }
    bool IsViewed() const { return isViewed_; }
    void SetViewed(bool v) { isViewed_ = v; }

    KnifeSaveData Save() const;
    void Load(const KnifeSaveData& saveData);
    int CalculatePower() const;

    void OnLoaded() override { isUnlockedNow_ = isUnlocked; }

    static void Reflect(engine::TypeBuilder<KnifeData>& t);

private:
    uint8_t level_ = 0;
    bool isViewed_ = false;
    bool isUnlockedNow_ = false;
};
