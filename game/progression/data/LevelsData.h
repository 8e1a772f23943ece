#pragma once
// A level set: one location of the road map with its levels in play order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "engine/runtime/ScriptableObject.h"
#include "game/progression/data/LevelData.h"

class LevelsData : public engine::ScriptableObject {
public:
    std::string roadMapLevel;  // the road-map scene that shows this set
    engine::Color uiColor;
    engine::Ref<engine::Texture> uiBackground;  // the screens' backdrop for this set
    LevelLocationType locationType = LevelLocationType::Jungle;
    std::vector<LevelData> data;

    LevelLocationType LocationType() const { return locationType; }
    // The level the player chose last in this set (not saved); null when none.
    LevelData* LastLevel() const { return lastLevel_; }
    void SetLastLevel(LevelData* level) { lastLevel_ = level; }

    // With clampToLast the last level is given once the search reaches it; else null and -1.
    LevelData* FindFirstUncompleted(int& index, bool clampToLast);
    int GetLevelDataIndex(const LevelData* level) const;
    // Clamped into the set. An empty set logs an error and gives a blank record.
    LevelData& GetLevelDataByIndex(int index);
    bool IsLevelUnlocked(int index) const;
    bool IsAllLevelsCompleted() const;
    // Logs a not-found warning on a miss.
    LevelData* FindLevelData(std::string_view id, int& index);
    LevelData* FindFirstLevelDataByMasterScene(std::string_view sceneName);
    bool Contains(std::string_view sceneName) const;
    bool Contains(const LevelData* level) const;
    void CompleteAll();

    LevelsSetSaveData Save() const;
    void Load(const LevelsSetSaveData* saveData);

    void OnLoaded() override;

    static void Reflect(engine::TypeBuilder<LevelsData>& t);

private:
    LevelData* lastLevel_ = nullptr;
};
