/*
 * Checks the local login service, which answers from an account name in Config instead of asking a
 * real network, and cancels the login when none is set. Its answers go through the
 * MainThreadDispatcher queue, so the tests make a call, see that nothing has arrived yet, run the
 * queue and then look at the result. Config and the queue outlive a single test, so the fixture
 * clears the one and drains the other. The last test covers which service SocialLogin::Get() hands
 * out.
 */
#include "engine/services/SocialLoginLocalService.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Json.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/MainThreadDispatcher.h"
#include "engine/runtime/World.h"

namespace {

using engine::SocialLoginLocalService;

class SocialLoginLocalServiceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Config::Clear(); }
    void TearDown() override {
        engine::Config::Clear();
        // Runs whatever a test left queued, so that it does not go off in the middle of the next
        // one.
        engine::MainThreadDispatcher::RunPending();
    }

    // The callback writes to a local by reference, so the queue has to run before this returns. An
    // empty optional means that no answer came.
    std::optional<engine::SocialLoginResult> LogIn(SocialLoginLocalService& sdk) {
        std::optional<engine::SocialLoginResult> result;
        sdk.LogInWithReadPermissions({"public_profile", "email"},
                                     [&](const engine::SocialLoginResult& r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "the answer comes later, on the main thread";
        engine::MainThreadDispatcher::RunPending();
        return result;
    }
};

TEST_F(SocialLoginLocalServiceTest, LogsInToTheConfiguredAccount) {
    engine::Config::Set(SocialLoginLocalService::ACCOUNT_SETTING, "player@local");
    SocialLoginLocalService sdk;
    std::optional<engine::SocialLoginResult> result = LogIn(sdk);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->cancelled);
    EXPECT_TRUE(result->error.empty());
    ASSERT_TRUE(sdk.IsLoggedIn());
    EXPECT_EQ(sdk.CurrentAccessToken()->userId, "player@local");
    engine::Json raw = engine::Json::parse(result->rawResult);
    EXPECT_EQ(raw["user_id"], "player@local");
    // The granted permissions are the ones LogIn() asked for, in the same order.
    EXPECT_EQ(raw["granted_permissions"], engine::Json::array({"public_profile", "email"}));

    sdk.LogOut();
    EXPECT_FALSE(sdk.IsLoggedIn());
}

// SetUp has cleared Config, so no account is set. A cancelled login is still an answer: the
// callback runs, with the cancelled flag set.
TEST_F(SocialLoginLocalServiceTest, WithoutAnAccountTheLogInIsCancelled) {
    SocialLoginLocalService sdk;
    std::optional<engine::SocialLoginResult> result = LogIn(sdk);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->cancelled);
    EXPECT_EQ(result->rawResult, R"({"cancelled":true})");
    EXPECT_FALSE(sdk.IsLoggedIn());
}

TEST_F(SocialLoginLocalServiceTest, ReportsReadyAfterInitAndDropsAnswersOnceGone) {
    bool ready = false;
    bool answered = false;
    {
        SocialLoginLocalService sdk;
        sdk.Init([&] { ready = true; }, nullptr);
        EXPECT_FALSE(sdk.IsInitialized());
        engine::MainThreadDispatcher::RunPending();
        EXPECT_TRUE(ready && sdk.IsInitialized());
        // The answer is still queued when the block ends and destroys the service. Running the
        // queue afterwards must not reach the callback.
        sdk.LogInWithReadPermissions({}, [&](const engine::SocialLoginResult&) { answered = true; });
    }
    engine::MainThreadDispatcher::RunPending();
    EXPECT_FALSE(answered);
}

TEST_F(SocialLoginLocalServiceTest, TheGameTalksToTheLocalServiceUnlessToldOtherwise) {
    engine::World::Reset();
    engine::SocialLogin& first = engine::SocialLogin::Get();
    EXPECT_NE(dynamic_cast<SocialLoginLocalService*>(&first), nullptr);
    SocialLoginLocalService other;
    engine::SocialLogin::SetCurrent(&other);
    EXPECT_EQ(&engine::SocialLogin::Get(), &other);
    // Has to come before `other` leaves scope, as SocialLogin refers to that very object and would
    // otherwise be left pointing at a dead local.
    engine::World::Reset();
    EXPECT_NE(&engine::SocialLogin::Get(), &other) << "a world reset goes back to the local service";
}

}  // namespace
