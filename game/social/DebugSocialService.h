#pragma once
// A social login without the SDK for developers: it logs in to a fixed id and remembers the
// log-in under "DebugSocialService". The game itself never creates one.
#include <string>

#include "engine/core/Object.h"
#include "engine/runtime/Promise.h"
#include "game/social/ISocialService.h"

class DebugSocialService : public engine::Object, public ISocialService {
public:
    static constexpr const char* PREFS_SAVE_KEY = "DebugSocialService";

    // Takes the fixed id as the user id when an earlier run logged in with it.
    explicit DebugSocialService(std::string fakeLoginId);

    std::string UserId() override { return userId; }
    // Whether the stored log-in is this service's id.
    bool IsLogined() const override;
    // Stores the log-in; already resolved.
    engine::Promise<> LogIn() override;
    // Forgets the log-in and the user id.
    void LogOut() override;

private:
    std::string loginId;
    std::string userId;
};
