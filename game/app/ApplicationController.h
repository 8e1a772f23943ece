#pragma once
// The main scene's application-wide component: frame rate, unhandled promise
// rejections, the privacy-consent state and its event, the legal pages, the
// version text, the main scene and quitting.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Promise.h"
#include "engine/runtime/Scene.h"
#include "game/app/ApplicationSaveData.h"
#include "game/app/GameStatistics.h"
#include "game/social/ISocialService.h"

class ApplicationController : public engine::Behaviour {
public:
    // Config keys of the two legal pages.
    static constexpr const char* POLICY_URL_SETTING = "policyUrl";
    static constexpr const char* TERMS_URL_SETTING = "termsUrl";

    engine::Event<bool> ConsentAgreementChanged;  // true when given, false when withdrawn
    engine::Ref<GameStatistics> statistics;       // injected
    engine::Ref<ISocialService> social;           // injected

    // "policy" and "terms" with their page addresses, read from the config.
    static std::vector<std::pair<std::string, std::string>> shortLinks();

    bool IsPrivacyPolicyAccepted() const { return isPrivacyPolicyAccepted_; }
    // Local wall-clock time of consent; tick 0 when never given or withdrawn.
    engine::DateTime PrivacyPolicyAcceptTime() const { return privacyPolicyAcceptTime_; }

    // The scene that holds this controller.
    engine::Scene* MainScene() const;
    // The build-information asset's full version, else the application's own version.
    static std::string Version();
    // Opens the page of a link key ("policy", "terms"; any case); an unknown key does nothing.
    static void OpenShortURL(std::string_view linkKey);

    void AcceptConsent();
    void CancelConsent();
    // Resolved at once when consent is given; else the one pending promise that consent resolves.
    engine::Promise<> IfPrivacyPolicyAccepted();

    ApplicationSaveData Save() const;
    // Restores consent without raising anything; nothing for none.
    void Load(const ApplicationSaveData* saveData);

    static void Quit();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

    static void Reflect(engine::TypeBuilder<ApplicationController>& t);

private:
    std::optional<engine::Promise<>> privacyPolicyAcceptPromise_;
    bool isPrivacyPolicyAccepted_ = false;
    engine::DateTime privacyPolicyAcceptTime_;
};
