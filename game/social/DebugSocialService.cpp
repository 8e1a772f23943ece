/*
 * Simulates a log-in with one stored setting: LogIn writes the fixed id there, LogOut deletes it,
 * and IsLogined compares the two.
 */
#include "game/social/DebugSocialService.h"

#include <utility>

#include "engine/runtime/Settings.h"

DebugSocialService::DebugSocialService(std::string fakeLoginId)
    : engine::Object("DebugSocialService"), loginId(std::move(fakeLoginId)) {
    // The initializer list has already filled loginId, which IsLogined needs for its comparison.
    if (IsLogined()) userId = loginId;
}

bool DebugSocialService::IsLogined() const {
    return engine::Settings::GetString(PREFS_SAVE_KEY) == loginId;
}

engine::Promise<> DebugSocialService::LogIn() {
    userId = loginId;
    engine::Settings::SetString(PREFS_SAVE_KEY, loginId);
    engine::Settings::Save();
    return engine::Promise<>::Resolved();
}

void DebugSocialService::LogOut() {
    engine::Settings::DeleteKey(PREFS_SAVE_KEY);
    engine::Settings::Save();
    userId.clear();
}
