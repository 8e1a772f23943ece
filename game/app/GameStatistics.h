#pragma once
// Session length, total play time (kept in the save) and rewarded advertisements
// watched in this run; a plain service built by the container. Times are real time.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/runtime/Lifetime.h"
#include "game/core/IDIContainerCallbackReceiver.h"
#include "game/services/ads/AdsManager.h"

// The statistics part of the save.
struct GameStatisticsSaveData {
    int32_t totalGameTime = 0;  // total play seconds

    static void Reflect(engine::TypeBuilder<GameStatisticsSaveData>& t) {
        t.Field("totalGameTime", &GameStatisticsSaveData::totalGameTime);
    }
};

class GameStatistics : public engine::Object, public IDIContainerCallbackReceiver {
public:
    GameStatistics() : engine::Object("GameStatistics") {}

    engine::Ref<AdsManager> adsManager;  // injected

    // Real seconds since the current session started, truncated.
    int SessionTime() const;
    // Restarts the session clock; the application calls it when it regains focus.
    void StartNewTimeSession();
    int RewardedAdCounter() const { return rewardedAdCounter_; }
    // The loaded total plus the real time since it was loaded, truncated.
    int TotalGameTime() const;

    // The JSON of the statistics record with the running total.
    std::string Save() const;
    // Takes the total from the text when it parses; otherwise nothing changes.
    void Load(std::string_view json);

    // Injects and counts every reward of a rewarded advertisement.
    void DIContainerSetupDone() override;

    static void Reflect(engine::TypeBuilder<GameStatistics>& t);

private:
    float sessionStartTime_ = 0;
    float m_totalGameTimeSetTime = 0;
    int32_t m_totalGameTime = 0;
    int rewardedAdCounter_ = 0;
    engine::Lifetime lifetime_;  // the subscription on the advertising service
};
