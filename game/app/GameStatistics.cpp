/*
 * Measures play time as differences of the real-time clock, so nothing has to run per frame: each
 * reading is the clock now less a stored mark, plus the loaded total where one applies. Load moves
 * the total and its mark together, and Save writes the running total, not the loaded one. Rewards
 * are counted through a subscription made when the container reports that set-up is done.
 */
#include "game/app/GameStatistics.h"

#include "engine/runtime/JsonUtility.h"
#include "engine/runtime/Time.h"
#include "game/core/DIContainer.h"

void GameStatistics::Reflect(engine::TypeBuilder<GameStatistics>& t) {
    t.Inject("adsManager", &GameStatistics::adsManager);
}

namespace {

float RealTime() {
    return static_cast<float>(engine::Time::realtimeSinceStartup);
}

}  // namespace

int GameStatistics::SessionTime() const {
    return static_cast<int>(RealTime() - sessionStartTime_);
}

int GameStatistics::TotalGameTime() const {
    // With 100 seconds loaded at clock 20, a call at clock 50.5 gives 100 + 50.5 - 20 = 130.5,
    // returned as 130.
    return static_cast<int>(static_cast<float>(m_totalGameTime) + RealTime() - m_totalGameTimeSetTime);
}

std::string GameStatistics::Save() const {
    return engine::JsonUtility::ToJson(GameStatisticsSaveData{TotalGameTime()});
}

void GameStatistics::Load(std::string_view json) {
    std::optional<engine::Json> parsed = engine::JsonUtility::Parse(json);
    GameStatisticsSaveData save;
    if (!parsed || !parsed->is_object() || !engine::JsonUtility::FromJsonValue(*parsed, save)) return;
    m_totalGameTime = save.totalGameTime;
    m_totalGameTimeSetTime = RealTime();
}

void GameStatistics::StartNewTimeSession() {
    sessionStartTime_ = RealTime();
}

void GameStatistics::DIContainerSetupDone() {
    DIContainer::InjectProperties(this);
    // Without an advertising service the counter simply stays at 0.
    if (adsManager) lifetime_.Subscribe(adsManager->RewardAdRewardRecieved, [this] { ++rewardedAdCounter_; });
}

DI_SERVICE(GameStatistics);
