#pragma once
// The social login the container registers under ISocialService: it drives the platform's
// social-login SDK (engine::SocialLogin) and remembers the account's user id under "FbId".
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/runtime/Promise.h"
#include "game/social/ISocialService.h"

class FacebookSocialService : public engine::Object, public ISocialService {
public:
    static constexpr const char* ID_SAVE_KEY = "FbId";  // stored-settings key of the user id
    // The read permissions asked for at log-in.
    static const std::vector<std::string> LOG_IN_PARAMS;

    // Initialises the SDK.
    FacebookSocialService();

    // The remembered user id, else the current access token's; empty before the first log-in.
    std::string UserId() override;
    // Whether the SDK holds a current access token.
    bool IsLogined() const override;
    // A second call while a log-in is in progress joins it.
    engine::Promise<> LogIn() override;
    // Logs the SDK out; the remembered user id stays and goes on reaching the cloud.
    void LogOut() override;

private:
    // An empty id is ignored; any other is remembered and stored at once.
    void SetUserId(const std::string& value);
    void HandleLogInResult(bool loggedIn, const std::string& rawResult);

    std::optional<engine::Promise<>> logInPromise;
    std::string m_userId;
};
