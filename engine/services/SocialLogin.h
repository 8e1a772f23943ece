#pragma once
// SocialLogin: the social-network login SDK as the game sees it. The phone build's SDK is a
// third party; the desktop and headless builds run SocialLoginLocalService, which logs in to
// an account named by a setting; tests use a recording fake. Main thread only: results come
// back later, on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The proof of a log-in the SDK keeps while the player is logged in.
struct SocialAccessToken {
    std::string userId;
};

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;      // empty unless the log-in failed
    std::string rawResult;  // the SDK's whole answer as text (JSON)
};

class SocialLogin {
public:
    using InitCallback = std::function<void()>;
    using VisibilityCallback = std::function<void(bool gameShown)>;
    using ResultCallback = std::function<void(const SocialLoginResult&)>;

    SocialLogin() = default;
    virtual ~SocialLogin() = default;
    SocialLogin(const SocialLogin&) = delete;
    SocialLogin& operator=(const SocialLogin&) = delete;

    // The SDK the game talks to: the one given to SetCurrent, else the process's local service.
    static SocialLogin& Get();
    // Not owned; null goes back to the local service. The world reset goes back too and drops
    // the local service, so each test starts from a fresh one.
    static void SetCurrent(SocialLogin* sdk);

    // onInitComplete once the SDK is ready; onVisibility when the SDK hides or shows the game.
    virtual void Init(InitCallback onInitComplete, VisibilityCallback onVisibility) = 0;
    virtual bool IsInitialized() const = 0;
    // The current access token, or nothing while logged out.
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    bool IsLoggedIn() const { return CurrentAccessToken().has_value(); }
    // Asks the player to log in with these read permissions; the callback gets the result.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          ResultCallback callback) = 0;
    // Drops the access token.
    virtual void LogOut() = 0;
};

}  // namespace engine
