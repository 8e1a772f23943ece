/*
 * Logs in through the SDK and keeps the account's user id in memory and in the settings. LogIn
 * finishes at once if there is a current access token; otherwise it starts the SDK's dialog and
 * HandleLogInResult settles the shared logInPromise. Ids taken from a token go through SetUserId,
 * which stores them.
 */
#include "game/social/FacebookSocialService.h"

#include "engine/runtime/Settings.h"
#include "engine/services/SocialLogin.h"
#include "game/core/DIContainer.h"

const std::vector<std::string> FacebookSocialService::LOG_IN_PARAMS = {"public_profile", "email"};

FacebookSocialService::FacebookSocialService() : engine::Object("FacebookSocialService") {
    engine::SocialLogin::Get().Init([] {}, [](bool) {});
}

// Looks in memory, then in the settings, then at the SDK's token, so an id found once is returned
// from memory afterwards.
std::string FacebookSocialService::UserId() {
    if (!m_userId.empty()) return m_userId;
    m_userId = engine::Settings::GetString(ID_SAVE_KEY);
    if (m_userId.empty()) {
        if (auto token = engine::SocialLogin::Get().CurrentAccessToken()) SetUserId(token->userId);
    }
    return m_userId;
}

void FacebookSocialService::SetUserId(const std::string& value) {
    if (value.empty()) return;
    m_userId = value;
    engine::Settings::SetString(ID_SAVE_KEY, value);
    engine::Settings::Save();
}

bool FacebookSocialService::IsLogined() const {
    return engine::SocialLogin::Get().IsLoggedIn();
}

engine::Promise<> FacebookSocialService::LogIn() {
    if (logInPromise && logInPromise->IsPending()) return *logInPromise;
    engine::SocialLogin& sdk = engine::SocialLogin::Get();
    if (auto token = sdk.CurrentAccessToken()) {
        SetUserId(token->userId);
        return engine::Promise<>::Resolved();
    }
    logInPromise.emplace();
    // The SDK may answer after this service is destroyed; the Ref then reads as none and the
    // result is dropped.
    engine::Ref<FacebookSocialService> self(this);
    sdk.LogInWithReadPermissions(LOG_IN_PARAMS, [self](const engine::SocialLoginResult& result) {
        if (self) self->HandleLogInResult(engine::SocialLogin::Get().IsLoggedIn(), result.rawResult);
    });
    return *logInPromise;
}

void FacebookSocialService::HandleLogInResult(bool loggedIn, const std::string& rawResult) {
    if (!logInPromise) return;
    // Settling may run a waiter that calls LogIn again and replaces logInPromise, so the work is
    // done on a local handle to the same promise.
    engine::Promise<> pending = *logInPromise;
    if (!loggedIn) return pending.Reject(engine::Error(rawResult));
    // The id is stored before the promise resolves, so whoever waited can read it from UserId.
    if (auto token = engine::SocialLogin::Get().CurrentAccessToken()) SetUserId(token->userId);
    pending.Resolve();
}

void FacebookSocialService::LogOut() {
    engine::SocialLogin& sdk = engine::SocialLogin::Get();
    if (sdk.IsLoggedIn()) sdk.LogOut();
}

DI_SERVICE_AS(FacebookSocialService, ISocialService);
