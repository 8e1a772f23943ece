/*
 * Pairs a level table with a current level, so a tuned number can grow by upgrades. Reads go
 * through GetLevelData, which clamps the index, so a stored level beyond the table still yields
 * the last value. The conversion operator lets the whole object stand in for its current value.
 */
#pragma once
// Values with a table of levels, each with the resource that reaching it costs; for tuning data.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/progression/data/ResourceValue.h"

template <class T>
struct UpgradableLevelData {
    T value{};
    ResourceValue requiredResource;

    static void Reflect(engine::TypeBuilder<UpgradableLevelData>& t) {
        t.Field("value", &UpgradableLevelData::value).Field("requiredResource", &UpgradableLevelData::requiredResource);
    }
};
using UpgradableIntLevelData = UpgradableLevelData<int>;
using UpgradablePercentLevelData = UpgradableLevelData<float>;

template <class T>
struct UpgradableValue {
    std::vector<UpgradableLevelData<T>> levelsData;
    uint8_t m_level = 0;

    uint8_t Level() const { return m_level; }
    void SetLevel(uint8_t level) { m_level = level; }  // stored as given, without a bound
    // The highest index, not the number of records: three records give 2, while none and one both
    // give 0.
    int MaxLevel() const { return levelsData.empty() ? 0 : static_cast<int>(levelsData.size()) - 1; }
    // The empty check must come first, since size() - 1 is unsigned and would wrap to a huge
    // number. With three records, level 1 can rise and level 2 cannot.
    bool AbleToUpgrade() const { return !levelsData.empty() && m_level < levelsData.size() - 1; }
    // The value at the index clamped into the table.
    T GetLevelData(int index) const {
        if (levelsData.empty()) {
            engine::Log::Error("Level data for upgradable value does not exist!");
            return T{};
        }
        return levelsData[static_cast<size_t>(std::clamp(index, 0, MaxLevel()))].value;
    }
    T CurrentLevelData() const { return GetLevelData(m_level); }
    operator T() const { return CurrentLevelData(); }

    static void Reflect(engine::TypeBuilder<UpgradableValue>& t) {
        t.Field("levelsData", &UpgradableValue::levelsData).Field("m_level", &UpgradableValue::m_level);
    }
};
using UpgradableInt = UpgradableValue<int>;
using UpgradablePercent = UpgradableValue<float>;
