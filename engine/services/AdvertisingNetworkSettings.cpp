/*
 * Builds the local network's settings from Config, starting from the struct's defaults and passing
 * them as fallbacks. Numbers are forced into usable ranges, while unrecognised names log a
 * warning. Revenue, reward label and reward amount are not read here and keep their defaults.
 */
#include "engine/services/AdvertisingNetworkSettings.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Config.h"

namespace engine {
namespace {

// Limits a chance to 0 through 1, so 1.5 becomes 1 and -0.2 becomes 0.
float Rate(const char* key, float fallback) {
    return std::clamp(static_cast<float>(Config::GetNumber(key, fallback)), 0.0f, 1.0f);
}

// Negative durations become 0; there is no upper limit.
float Seconds(const char* key, float fallback) {
    return std::max(0.0f, static_cast<float>(Config::GetNumber(key, fallback)));
}

}  // namespace

AdvertisingNetworkSettings AdvertisingNetworkSettings::FromConfig() {
    AdvertisingNetworkSettings s;
    // Clamped while still a double, because converting an out-of-range value to uint32_t is
    // undefined: -5 gives 0 and 5000000000 gives 4294967295.
    s.seed =
        static_cast<uint32_t>(std::clamp(Config::GetNumber("ads.local.seed", s.seed), 0.0, 4294967295.0));
    s.fillRate = Rate("ads.local.fillRate", s.fillRate);
    s.displayFailureRate = Rate("ads.local.displayFailureRate", s.displayFailureRate);
    s.initializeDelay = Seconds("ads.local.initializeDelay", s.initializeDelay);
    s.loadDelay = Seconds("ads.local.loadDelay", s.loadDelay);
    s.showLength = Seconds("ads.local.showLength", s.showLength);
    s.grantReward = Config::GetBool("ads.local.grantReward", s.grantReward);
    s.rewardAfterHidden = Config::GetBool("ads.local.rewardAfterHidden", s.rewardAfterHidden);
    if (auto failure = Config::Find("ads.local.loadFailure")) {
        if (!ParseAdErrorCode(*failure, s.loadFailure))
            Log::Warning("Advertising: 'ads.local.loadFailure' is not an error name; using no_fill");
    }
    // Names must match exactly, including case, so "Auto" logs the warning and leaves the default
    // mode.
    if (auto mode = Config::Find("ads.local.closeMode")) {
        if (*mode == "auto")
            s.closeMode = AdCloseMode::Auto;
        else if (*mode == "closes_itself")
            s.closeMode = AdCloseMode::ClosesItself;
        else if (*mode == "wait_for_close")
            s.closeMode = AdCloseMode::WaitForClose;
        else
            Log::Warning(
                "Advertising: 'ads.local.closeMode' is not auto, closes_itself or wait_for_close; using "
                "auto");
    }
    return s;
}

}  // namespace engine
