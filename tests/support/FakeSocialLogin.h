#pragma once
// FakeSocialLogin: a social-login SDK for tests. It records every log-in request and answers
// only when the test says so.
//
//   FakeSocialLogin sdk;                 // the current SDK while it lives
//   ... game code logs in ...
//   ASSERT_EQ(sdk.logInRequests(), 1);
//   sdk.AnswerLoggedIn("user-1");        // or sdk.AnswerCancelled("{...}")
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/SocialLogin.h"

namespace testing_support {

class FakeSocialLogin : public engine::SocialLogin {
public:
    FakeSocialLogin();  // installs itself as SocialLogin::Get()
    ~FakeSocialLogin() override;

    void Init(InitCallback onInitComplete, VisibilityCallback onVisibility) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<engine::SocialAccessToken> CurrentAccessToken() const override { return token_; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  ResultCallback callback) override;
    void LogOut() override;

    int initCalls() const { return initCalls_; }
    int logInRequests() const { return static_cast<int>(permissions_.size()); }
    int logOutCalls() const { return logOutCalls_; }
    // The permissions of each log-in request, in order.
    const std::vector<std::vector<std::string>>& permissions() const { return permissions_; }

    // Gives a token at once, as if an earlier run had logged in.
    void SetToken(std::string userId) { token_ = engine::SocialAccessToken{std::move(userId)}; }
    // Answers every waiting request: logged in with this user id.
    void AnswerLoggedIn(const std::string& userId);
    // Answers every waiting request: not logged in, with this raw result text.
    void AnswerCancelled(const std::string& rawResult);

private:
    void Answer(const engine::SocialLoginResult& result);

    bool initialized_ = false;
    int initCalls_ = 0;
    int logOutCalls_ = 0;
    std::optional<engine::SocialAccessToken> token_;
    std::vector<std::vector<std::string>> permissions_;
    std::vector<ResultCallback> waiting_;
};

}  // namespace testing_support
