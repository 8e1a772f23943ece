/*
 * Checks how play time is counted from the real-time clock on top of a loaded total, and how
 * advertisement rewards are counted. The tests move the clock by hand or by frames and then read
 * whole seconds.
 */
#include "game/app/GameStatistics.h"

#include <gtest/gtest.h>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/core/DIContainer.h"
#include "game/services/ads/AdsManager.h"
#include "tests/support/game/ServicesScene.h"
#include "tests/support/TestWorld.h"

namespace {

class GameStatisticsTest : public testing_support::TestWorld {};

TEST_F(GameStatisticsTest, TheTotalRunsOnFromTheLoadedOne) {
    GameStatistics statistics;
    engine::Time::realtimeSinceStartup = 5.0;
    // The total runs on from the moment of loading: 95.7 - 5.0 is 90.7, cut to 90, and 100 more
    // makes 190.
    statistics.Load(R"({"totalGameTime":100})");
    engine::Time::realtimeSinceStartup = 95.7;
    EXPECT_EQ(statistics.Save(), R"({"totalGameTime":190})");
}

TEST_F(GameStatisticsTest, AnEmptyOrDamagedPartLeavesTheTotalAsItWas) {
    GameStatistics statistics;
    statistics.Load(R"({"totalGameTime":100})");
    for (const char* text : {"", "not json", "[1]", R"({"totalGameTime":"x"})"}) {
        // The texts are loaded one after another into the same object, so a total lost to one of
        // them would fail here.
        statistics.Load(text);
        EXPECT_EQ(statistics.TotalGameTime(), 100) << text;
    }
}

TEST_F(GameStatisticsTest, TheSessionRestartsWhenAsked) {
    GameStatistics statistics;
    engine::Time::realtimeSinceStartup = 7.0;
    EXPECT_EQ(statistics.SessionTime(), 7);
    // The session now starts at 7.0; at 9.9 it has lasted 2.9 seconds, cut to 2.
    statistics.StartNewTimeSession();
    engine::Time::realtimeSinceStartup = 9.9;
    EXPECT_EQ(statistics.SessionTime(), 2);
}

TEST_F(GameStatisticsTest, APausedGameStillCountsPlayTime) {
    GameStatistics statistics;
    statistics.Load(R"({"totalGameTime":100})");
    engine::Time::timeScale = 0;
    Frames(150);  // 2.5 real seconds
    EXPECT_EQ(statistics.SessionTime(), 2);
    EXPECT_EQ(statistics.TotalGameTime(), 102);
    EXPECT_EQ(statistics.Save(), R"({"totalGameTime":102})");
}

TEST_F(GameStatisticsTest, CountsTheRewardsOfRewardedAdvertisementsOnceSetUp) {
    // The statistics come from the container here, because an object made directly, as in the
    // other tests, has not been given its AdsManager.
    testing_support::ServicesScene("Container").Wake();
    auto* statistics = DIContainer::Get<GameStatistics>();
    auto* ads = DIContainer::Get<AdsManager>();
    ASSERT_NE(statistics, nullptr);
    ASSERT_EQ(statistics->adsManager.get(), ads);
    ads->RewardAdRewardRecieved.Raise();
    ads->RewardAdRewardRecieved.Raise();
    EXPECT_EQ(statistics->RewardedAdCounter(), 2);
}

}  // namespace
