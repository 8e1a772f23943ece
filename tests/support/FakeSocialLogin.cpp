/*
 * Completes Init on the spot, but holds log-in callbacks until the test answers. Both kinds of
 * answer go through Answer, which gives one result to every waiting callback.
 */
#include "tests/support/FakeSocialLogin.h"

#include <utility>

namespace testing_support {

FakeSocialLogin::FakeSocialLogin() {
    SocialLogin::SetCurrent(this);
}

FakeSocialLogin::~FakeSocialLogin() {
    SocialLogin::SetCurrent(nullptr);
}

void FakeSocialLogin::Init(InitCallback onInitComplete, VisibilityCallback) {
    ++initCalls_;
    initialized_ = true;
    // Runs after the flag is set, so the callback already sees IsInitialized as true.
    if (onInitComplete) onInitComplete();
}

void FakeSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                               ResultCallback callback) {
    permissions_.push_back(permissions);
    waiting_.push_back(std::move(callback));
}

void FakeSocialLogin::LogOut() {
    ++logOutCalls_;
    token_.reset();
}

void FakeSocialLogin::AnswerLoggedIn(const std::string& userId) {
    // Set before the callbacks run, so they can read the new token.
    token_ = engine::SocialAccessToken{userId};
    Answer({.rawResult = "{\"user_id\":\"" + userId + "\"}"});
}

void FakeSocialLogin::AnswerCancelled(const std::string& rawResult) {
    // token_ is untouched, so an earlier token outlives a cancelled request.
    Answer({.cancelled = true, .rawResult = rawResult});
}

void FakeSocialLogin::Answer(const engine::SocialLoginResult& result) {
    // Emptied first, so a log-in made from a callback waits for the next answer.
    auto callbacks = std::exchange(waiting_, {});
    for (auto& callback : callbacks)
        if (callback) callback(result);
}

}  // namespace testing_support
