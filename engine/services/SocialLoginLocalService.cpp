/*
 * Plays the login SDK by posting each answer to the main thread dispatcher. The posted work
 * changes the state first and calls back afterwards, so a callback already sees the new state. The
 * visibility callback is not used.
 */
#include "engine/services/SocialLoginLocalService.h"

#include "engine/core/Json.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/MainThreadDispatcher.h"

namespace engine {

void SocialLoginLocalService::Init(InitCallback onInitComplete, VisibilityCallback) {
    // The posted work holds a weak reference and tests it before touching any member, since the
    // service may be destroyed while the answer waits.
    std::weak_ptr<int> alive = lifetime_;
    MainThreadDispatcher::Post([this, alive, onInitComplete = std::move(onInitComplete)] {
        if (alive.expired()) return;
        initialized_ = true;
        if (onInitComplete) onInitComplete();
    });
}

void SocialLoginLocalService::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                       ResultCallback callback) {
    std::weak_ptr<int> alive = lifetime_;
    // The setting is read when the player logs in, so a changed config takes effect at once.
    std::string account = Config::GetString(ACCOUNT_SETTING);
    MainThreadDispatcher::Post(
        [this, alive, account = std::move(account), permissions, callback = std::move(callback)] {
            if (alive.expired()) return;
            SocialLoginResult result;
            Json raw = Json::object();
            // A cancelled log-in leaves an earlier token in place.
            if (account.empty()) {
                result.cancelled = true;
                raw["cancelled"] = true;
            } else {
                token_ = SocialAccessToken{account};
                raw["user_id"] = account;
                // Every permission asked for is reported as granted.
                raw["granted_permissions"] = permissions;
            }
            result.rawResult = raw.dump();
            if (callback) callback(result);
        });
}

}  // namespace engine
