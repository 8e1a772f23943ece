/*
 * Holds the player's privacy consent and offers a few application-wide helpers. Consent is a flag
 * with a local timestamp, which Save and Load carry to and from the save record. Accepting, or
 * loading a save that has consent, resolves the promise handed to waiting callers. Accepting and
 * cancelling raise the change event, while Load stays silent. The version and link helpers are
 * static and look up their asset or config values on each call.
 */
#include "game/app/ApplicationController.h"

#include <ctime>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Assets.h"
#include "engine/runtime/Config.h"
#include "engine/runtime/GameObject.h"
#include "engine/services/Device.h"
#include "game/app/BuildInfoData.h"
#include "game/core/DIContainer.h"

namespace {

constexpr int kFrameRate = 60;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, so the result does not depend on the locale and other bytes must
        // match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The injectable UTC clock moved to the device's time zone.
engine::DateTime LocalNow() {
    engine::DateTime utc = engine::Clock::UtcNow();
    std::time_t seconds = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is the zone's offset in seconds east of UTC at that moment, daylight saving
    // included: 10:00 UTC with an offset of 7200 becomes 12:00.
    return utc + engine::TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

void LogUnhandledRejection(const engine::Error& error) {
    // An empty error still leaves a line in the log, with a fixed text in place of its message.
    engine::Log::Exception(error.empty() ? std::string("Unhandled promise rejection") : error.message());
}

}  // namespace

void ApplicationController::Reflect(engine::TypeBuilder<ApplicationController>& t) {
    t.Base<engine::Behaviour>()
        .Inject("statistics", &ApplicationController::statistics)
        .Inject("social", &ApplicationController::social)
        .Method("AcceptConsent", &ApplicationController::AcceptConsent)
        .Method("CancelConsent", &ApplicationController::CancelConsent);
}

REFLECT_TYPE(ApplicationController);
DI_MAIN_SCENE_SERVICE(ApplicationController);

void ApplicationController::Awake() {
    engine::Application::targetFrameRate = kFrameRate;
    engine::Promises::SetUnhandledRejectionHandler(&LogUnhandledRejection);
}

void ApplicationController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && statistics) statistics->StartNewTimeSession();
}

engine::Scene* ApplicationController::MainScene() const {
    return gameObject()->scene();
}

std::string ApplicationController::Version() {
    if (engine::Assets::Exists(BuildInfoData::DefaultPath)) {
        // If the asset exists but does not load, control falls through to the device's version.
        if (auto* info = engine::Assets::Load<BuildInfoData>(BuildInfoData::DefaultPath))
            return info->FullVersion();
    }
    return engine::Device::applicationVersion();
}

std::vector<std::pair<std::string, std::string>> ApplicationController::shortLinks() {
    return {{"policy", engine::Config::GetString(POLICY_URL_SETTING)},
            {"terms", engine::Config::GetString(TERMS_URL_SETTING)}};
}

void ApplicationController::OpenShortURL(std::string_view linkKey) {
    for (const auto& [key, address] : shortLinks()) {
        if (!EqualsIgnoreCase(key, linkKey)) continue;
        // A known key without an address is logged and ends the search, unlike an unknown key,
        // which passes silently.
        if (address.empty())
            engine::Log::Warning("[ApplicationController] no address is set for the link '" + key + "'");
        else
            engine::Device::OpenURL(address);
        return;
    }
}

void ApplicationController::AcceptConsent() {
    // The flag and time are set before the promise and the event fire, so listeners already read
    // the new state.
    isPrivacyPolicyAccepted_ = true;
    privacyPolicyAcceptTime_ = LocalNow();
    if (privacyPolicyAcceptPromise_) privacyPolicyAcceptPromise_->Resolve();
    ConsentAgreementChanged.Raise(true);
}

void ApplicationController::CancelConsent() {
    isPrivacyPolicyAccepted_ = false;
    privacyPolicyAcceptTime_ = engine::DateTime();
    // The social service may be unset; consent is withdrawn either way.
    if (social) social->LogOut();
    ConsentAgreementChanged.Raise(false);
}

engine::Promise<> ApplicationController::IfPrivacyPolicyAccepted() {
    if (isPrivacyPolicyAccepted_) return engine::Promise<>::Resolved();
    if (!privacyPolicyAcceptPromise_) privacyPolicyAcceptPromise_.emplace();
    return *privacyPolicyAcceptPromise_;
}

ApplicationSaveData ApplicationController::Save() const {
    // Stored as raw ticks, which Load turns back with FromTicks.
    return {isPrivacyPolicyAccepted_, privacyPolicyAcceptTime_.ticks()};
}

void ApplicationController::Load(const ApplicationSaveData* saveData) {
    // Without a saved record the current consent stays as it is.
    if (!saveData) return;
    isPrivacyPolicyAccepted_ = saveData->isPrivacyPolicyAccepted;
    privacyPolicyAcceptTime_ = engine::DateTime::FromTicks(saveData->privacyPolicyAcceptTime);
    // A request for consent made before the save arrived is answered by the saved consent.
    if (isPrivacyPolicyAccepted_ && privacyPolicyAcceptPromise_) privacyPolicyAcceptPromise_->Resolve();
}

void ApplicationController::Quit() {
    engine::Application::Quit();
}
