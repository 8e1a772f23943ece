/*
 * Carries out the player's answer to the save question and words the cloud save's date for
 * display. Both Resolve operations go through TakeAnswer, so a second answer returns before it
 * touches a save or the action.
 */
#include "game/save/CloudSaveResolveActionData.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "engine/core/DateTime.h"

namespace {

// The device's own locale for dates; the classic one when the environment names none it knows.
std::locale DeviceLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

}  // namespace

bool CloudSaveResolveActionData::TakeAnswer() {
    if (resolved_) return false;
    resolved_ = true;
    return true;
}

void CloudSaveResolveActionData::ResolveUsingLocal() {
    if (!TakeAnswer()) return;
    if (resolveAction) resolveAction(localSave);
}

void CloudSaveResolveActionData::ResolveUsingCloud() {
    if (!TakeAnswer()) return;
    // Patches in place before the action runs, so from here on localSave is no longer the device's
    // own save.
    localSave.PatchWith(&cloudSave);
    if (resolveAction) resolveAction(localSave);
}

std::string CloudSaveResolveActionData::GetCloudSaveInfo() const {
    // The time counts seconds from the start of 2020: 86400 gives 2 January 2020.
    engine::DateTime saved = engine::DateTime(2020, 1, 1) + engine::TimeSpan::FromSeconds(cloudSave.time);
    std::time_t seconds = static_cast<std::time_t>(saved.ToUnixSeconds());
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream text;
    text.imbue(DeviceLocale());
    text << std::put_time(&local, "%x %X");
    return text.str();
}
