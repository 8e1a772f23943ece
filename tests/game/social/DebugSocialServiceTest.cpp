/*
 * Checks that the debug social service logs in at once to the id it was built with and keeps that
 * login in the settings. New service objects on the same settings stand for later runs of the
 * game.
 */
#include "game/social/DebugSocialService.h"

#include <gtest/gtest.h>

#include "engine/runtime/Settings.h"

namespace {

class DebugSocialServiceTest : public ::testing::Test {
protected:
    // Settings are shared by the whole process, so they are emptied on both sides of a test.
    void SetUp() override { engine::Settings::DeleteAll(); }
    void TearDown() override { engine::Settings::DeleteAll(); }
};

TEST_F(DebugSocialServiceTest, LogsInToItsIdAndRemembersItAcrossRuns) {
    {
        DebugSocialService social("debug-1");
        EXPECT_FALSE(social.IsLogined());
        EXPECT_EQ(social.UserId(), "");
        engine::Promise<> login = social.LogIn();
        EXPECT_TRUE(login.IsResolved());
        EXPECT_TRUE(social.IsLogined());
        EXPECT_EQ(social.UserId(), "debug-1");
        EXPECT_EQ(engine::Settings::GetString("DebugSocialService"), "debug-1");
        // Not dirty means the login has already been saved.
        EXPECT_FALSE(engine::Settings::store().dirty());
    }
    DebugSocialService nextRun("debug-1");
    EXPECT_TRUE(nextRun.IsLogined());
    EXPECT_EQ(nextRun.UserId(), "debug-1");
    // The stored "debug-1" doesn't match this service's "debug-2", so it counts as logged out.
    DebugSocialService otherId("debug-2");
    EXPECT_FALSE(otherId.IsLogined());
    EXPECT_EQ(otherId.UserId(), "");
}

TEST_F(DebugSocialServiceTest, LogOutForgetsTheLogInAndTheId) {
    DebugSocialService social("debug-1");
    social.LogIn();
    social.LogOut();
    EXPECT_FALSE(social.IsLogined());
    EXPECT_EQ(social.UserId(), "");
    EXPECT_FALSE(engine::Settings::HasKey("DebugSocialService"));
    EXPECT_FALSE(engine::Settings::store().dirty());
}

}  // namespace
