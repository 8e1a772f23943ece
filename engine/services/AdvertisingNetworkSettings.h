#pragma once
// How the local advertising network behaves: fill, timing, reward and failures.
#include <cstdint>
#include <string>

#include "engine/services/AdvertisingTypes.h"

namespace engine {

// When a shown advertisement leaves the screen.
enum class AdCloseMode {
    Auto,          // WaitForClose in a window on screen, else ClosesItself (tests, headless runs)
    ClosesItself,  // at the end of its length
    WaitForClose,  // at its close button (CloseAd); closing before the end forfeits a reward
};

struct AdvertisingNetworkSettings {
    uint32_t seed = 1;                              // fixes every fill and display draw
    float fillRate = 1.0f;                          // chance that a load fills, 0 to 1
    AdErrorCode loadFailure = AdErrorCode::NoFill;  // what a load that does not fill reports
    float displayFailureRate = 0.0f;                // chance that a show fails to display, 0 to 1
    float initializeDelay = 0.2f;                   // real seconds from Initialize to its callback
    float loadDelay = 0.5f;                         // real seconds from a load to its callback
    float showLength = 5.0f;                        // real seconds an advertisement runs
    bool grantReward = true;         // whether a rewarded advertisement that runs to its end pays
    bool rewardAfterHidden = false;  // pays after the hidden callback, as some networks do
    AdCloseMode closeMode = AdCloseMode::Auto;
    double rewardedRevenue = 0.012;      // USD per rewarded impression
    double interstitialRevenue = 0.006;  // USD per interstitial impression
    std::string rewardLabel = "reward";
    int rewardAmount = 1;

    // Defaults overridden by the settings "ads.local.seed", "ads.local.fillRate",
    // "ads.local.loadFailure" (an AdErrorCode name: "no_fill", "network_error", "timeout"),
    // "ads.local.displayFailureRate", "ads.local.initializeDelay", "ads.local.loadDelay",
    // "ads.local.showLength", "ads.local.grantReward", "ads.local.rewardAfterHidden" and
    // "ads.local.closeMode" ("auto", "closes_itself", "wait_for_close").
    static AdvertisingNetworkSettings FromConfig();
};

}  // namespace engine
