/*
 * Gathers in one table the setting keys that the game's services declare as constants, together
 * with the literal keys of the local advertising network, and hands it out as a read-only view.
 */
#include "app/KnownSettings.h"

#include <array>

#include "engine/platform/ScreenSettings.h"
#include "engine/services/SocialLoginLocalService.h"
#include "game/app/ApplicationController.h"
#include "game/app/BugReporter.h"
#include "game/save/CloudSaveService.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AdjustAnalyticsProvider.h"

// The array is static, so the returned span stays valid after the call; a local array would leave
// it dangling.
std::span<const std::string_view> KnownSettingKeys() {
    // The size is written out and has to follow the list: with 26 keys and a size of 25 it does
    // not compile, while too large a size leaves empty keys at the end.
    static constexpr std::array<std::string_view, 25> keys = {
        CloudSaveService::URL_SETTING,
        CloudSaveService::CONNECT_TIMEOUT_SETTING,
        CloudSaveService::TIMEOUT_SETTING,
        BugReporter::SUPPORT_MAIL_SETTING,
        ApplicationController::POLICY_URL_SETTING,
        ApplicationController::TERMS_URL_SETTING,
        engine::SocialLoginLocalService::ACCOUNT_SETTING,
        AdsManager::SDK_KEY_SETTING,
        AdsManager::ANDROID_REWARDED_AD_ID_SETTING,
        AdsManager::ANDROID_INTERSTITIAL_ID_SETTING,
        AdsManager::IOS_REWARDED_AD_ID_SETTING,
        AdsManager::IOS_INTERSTITIAL_ID_SETTING,
        Brontavel::Analytics::AdjustAnalyticsProvider::APP_TOKEN_SETTING,
        Brontavel::Analytics::AdjustAnalyticsProvider::APP_SECRET_SETTING,
        engine::ScreenSettings::SAFE_AREA_SETTING,
        // The built-in local advertising network (AdvertisingNetworkSettings).
        "ads.local.seed",
        "ads.local.fillRate",
        "ads.local.displayFailureRate",
        "ads.local.initializeDelay",
        "ads.local.loadDelay",
        "ads.local.showLength",
        "ads.local.grantReward",
        "ads.local.rewardAfterHidden",
        "ads.local.loadFailure",
        "ads.local.closeMode",
    };
    return keys;
}
