#pragma once
// The settings window: sound and music switches, the cloud id and the version, the social
// log-in that loads the cloud save, the language list, the consent review, the support mail,
// and a hidden hold that calls up the cheats. The road map behind it stops rendering while it
// is open. Its four button bindings live from Open to Close only.
#include <array>
#include <string>

#include "engine/ui/Text.h"
#include "game/audio/manager/AudioManager.h"
#include "game/cheats/Cheats.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/UITextLocalization.h"
#include "game/progression/screens/consent/ConsentWindow.h"
#include "game/progression/screens/settings/LanguageScreen.h"
#include "game/save/PersistanceManager.h"
#include "game/social/ISocialService.h"
#include "game/ui/controls/BaseEventButton.h"
#include "game/ui/controls/HoldTimeEventTrigger.h"
#include "game/ui/controls/PushableToggle.h"
#include "game/ui/windows/UITweenWindow.h"

class UIController;

class SettingsScreen : public UITweenWindow {
public:
    // Set in the editor.
    engine::Ref<BaseEventButton> loginButton;
    engine::Ref<BaseEventButton> languageButton;
    engine::Ref<BaseEventButton> consentButton;
    engine::Ref<BaseEventButton> supportButton;
    engine::Ref<LanguageScreen> languageScreen;
    engine::Ref<ConsentWindow> consentScreen;
    engine::Ref<PushableToggle> soundToggle;
    engine::Ref<PushableToggle> musicToggle;
    engine::Ref<HoldTimeEventTrigger> cheatsTrigger;
    engine::Ref<engine::Text> infoLabel;
    engine::Ref<UITextLocalization> loginButtonText;

    // Injected.
    engine::Ref<LocalizationManager> localization;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<PersistanceManager> persistance;
    engine::Ref<ISocialService> socialService;
    engine::Ref<Brontavel::GameCheats::Cheats> cheats;
    // Its road-map screen stops rendering while the window is open; may be missing.
    engine::Ref<UIController> uiController;

    // Localization keys.
    std::string USER_ID_LOCALIZATION_KEY = "plr_id";
    std::string VERSION_LOCALIZATION_KEY = "app_ver";
    std::string LOGIN_LOCALIZATION_KEY = "connect";
    std::string LOGINED_LOCALIZATION_KEY = "connected";

    void Open() override;
    void Close() override;

    // Logs in once at a time; a successful log-in redraws and loads the cloud save.
    void HandleLogInButtonClick();
    void HandleSupportButtonClick();
    void HandleSoundToggleChange(bool on);
    void HandleMusicToggleChange(bool on);

    bool IsLogInInFlight() const { return logInInFlight_; }

    static void Reflect(engine::TypeBuilder<SettingsScreen>& t);

protected:
    void InitializeInternal() override;

private:
    struct Binding {
        engine::Ref<BaseEventButton> button;
        engine::SubscriptionId id = 0;
    };

    void Redraw();
    void BindButtons();
    void UnbindButtons();
    void RenderRoadMap(bool render);

    std::array<Binding, 4> bindings_;
    bool logInInFlight_ = false;
};
