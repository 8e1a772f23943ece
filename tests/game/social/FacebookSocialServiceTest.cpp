/*
 * Checks the Facebook login service against a fake SDK whose answers the tests give by hand. A
 * login stays pending until the fake answers, and the user id is kept in the settings under
 * "FbId", where it outlives both the service and a logout. Whether the user is logged in follows
 * the SDK's token, not the stored id.
 */
#include "game/social/FacebookSocialService.h"

#include <gtest/gtest.h>

#include "engine/runtime/Settings.h"
#include "tests/support/FakeSocialLogin.h"
#include "tests/support/TestWorld.h"

namespace {

class FacebookSocialServiceTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::Settings::DeleteAll();
        sdk.emplace();
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp, the fake SDK before the world.
        sdk.reset();
        engine::Settings::DeleteAll();
        TestWorld::TearDown();
    }

    // Optional, so that the fake is created and removed at a chosen point in SetUp and TearDown.
    std::optional<testing_support::FakeSocialLogin> sdk;
};

TEST_F(FacebookSocialServiceTest, InitialisesTheSdk) {
    FacebookSocialService social;
    EXPECT_EQ(sdk->initCalls(), 1);
}

TEST_F(FacebookSocialServiceTest, TwoTapsBeforeTheSdkAnswersAreOneLogIn) {
    FacebookSocialService social;
    engine::Promise<> first = social.LogIn();
    engine::Promise<> second = social.LogIn();
    EXPECT_EQ(sdk->logInRequests(), 1);
    // The second tap gets the pending promise of the first, so both callers see the same answer.
    EXPECT_TRUE(first == second);
    EXPECT_EQ(sdk->permissions()[0], (std::vector<std::string>{"public_profile", "email"}));

    sdk->AnswerLoggedIn("fb-42");
    EXPECT_TRUE(first.IsResolved());
    EXPECT_TRUE(social.IsLogined());
    EXPECT_EQ(social.UserId(), "fb-42");
    EXPECT_EQ(engine::Settings::GetString("FbId"), "fb-42");
    EXPECT_FALSE(engine::Settings::store().dirty()) << "stored at once";
}

TEST_F(FacebookSocialServiceTest, AFailedLogInRejectsWithTheRawResultAndALaterTapTriesAgain) {
    FacebookSocialService social;
    engine::Promise<> login = social.LogIn();
    sdk->AnswerCancelled(R"({"cancelled":true})");
    ASSERT_TRUE(login.IsRejected());
    // The SDK's answer is passed on unchanged as the error message.
    EXPECT_EQ(login.error().message(), R"({"cancelled":true})");
    EXPECT_EQ(social.UserId(), "");

    engine::Promise<> again = social.LogIn();
    // A settled promise isn't handed out again: the new tap gets a fresh one and sends a second
    // request.
    EXPECT_FALSE(again == login);
    EXPECT_EQ(sdk->logInRequests(), 2);
}

TEST_F(FacebookSocialServiceTest, AnSdkAlreadyLoggedInResolvesAtOnce) {
    sdk->SetToken("fb-7");
    FacebookSocialService social;
    engine::Promise<> login = social.LogIn();
    EXPECT_TRUE(login.IsResolved());
    // The token is already there, so no request goes out, but the id is still stored.
    EXPECT_EQ(sdk->logInRequests(), 0);
    EXPECT_EQ(engine::Settings::GetString("FbId"), "fb-7");
}

TEST_F(FacebookSocialServiceTest, TheRememberedIdIsSentBeforeTheSdkIsReadyAndStaysAfterLogOut) {
    engine::Settings::SetString("FbId", "fb-earlier");
    FacebookSocialService social;
    // The stored id alone doesn't make the user logged in; that takes a token.
    EXPECT_FALSE(social.IsLogined());
    EXPECT_EQ(social.UserId(), "fb-earlier");

    sdk->SetToken("fb-earlier");
    EXPECT_TRUE(social.IsLogined());
    social.LogOut();
    EXPECT_EQ(sdk->logOutCalls(), 1);
    EXPECT_FALSE(social.IsLogined());
    EXPECT_EQ(social.UserId(), "fb-earlier");
    social.LogOut();
    EXPECT_EQ(sdk->logOutCalls(), 1) << "nothing to log out of";
}

TEST_F(FacebookSocialServiceTest, WithNothingStoredTheIdComesFromTheToken) {
    FacebookSocialService social;
    EXPECT_EQ(social.UserId(), "");
    sdk->SetToken("fb-token");
    // Asking for the id is enough to store it, though no login was made through this service.
    EXPECT_EQ(social.UserId(), "fb-token");
    EXPECT_EQ(engine::Settings::GetString("FbId"), "fb-token");
}

TEST_F(FacebookSocialServiceTest, AnAnswerAfterTheServiceIsGoneIsDropped) {
    auto social = std::make_unique<FacebookSocialService>();
    engine::Promise<> login = social->LogIn();
    social.reset();
    sdk->AnswerLoggedIn("fb-late");
    // The promise is neither resolved nor rejected, and the late answer must not touch the
    // destroyed service.
    EXPECT_TRUE(login.IsPending());
}

}  // namespace
