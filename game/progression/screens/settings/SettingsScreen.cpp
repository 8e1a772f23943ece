/*
 * Connects the settings controls to the audio, localization, save and social services.
 * InitializeInternal subscribes the toggles and the cheats hold, while the buttons are bound on
 * Open and released on Close. Open also copies the mute state into the toggles and redraws the
 * texts, so changes made while the window was closed show up. Log-in settles later through a
 * promise, and logInInFlight_ covers the wait, even across a close and a new opening.
 */
#include "game/progression/screens/settings/SettingsScreen.h"

#include <vector>

#include "engine/core/Format.h"
#include "game/app/ApplicationController.h"
#include "game/app/BugReporter.h"
#include "game/core/DIContainer.h"
#include "game/localization/TextFormatting.h"
#include "game/progression/screens/roadmap/RoadMapScreen.h"
#include "game/ui/UIController.h"
#include "game/world/objects/SceneEvent.h"

REFLECT_TYPE(SettingsScreen);

void SettingsScreen::Reflect(engine::TypeBuilder<SettingsScreen>& t) {
    t.Base<UITweenWindow>()
        .Field("loginButton", &SettingsScreen::loginButton)
        .Field("languageButton", &SettingsScreen::languageButton)
        .Field("consentButton", &SettingsScreen::consentButton)
        .Field("supportButton", &SettingsScreen::supportButton)
        .Field("languageScreen", &SettingsScreen::languageScreen)
        .Field("consentScreen", &SettingsScreen::consentScreen)
        .Field("soundToggle", &SettingsScreen::soundToggle)
        .Field("musicToggle", &SettingsScreen::musicToggle)
        .Field("cheatsTrigger", &SettingsScreen::cheatsTrigger)
        .Field("infoLabel", &SettingsScreen::infoLabel)
        .Field("loginButtonText", &SettingsScreen::loginButtonText)
        .Inject("localization", &SettingsScreen::localization)
        .Inject("audioManager", &SettingsScreen::audioManager)
        .Inject("persistance", &SettingsScreen::persistance)
        .Inject("socialService", &SettingsScreen::socialService)
        .Inject("cheats", &SettingsScreen::cheats)
        .Inject("uiController", &SettingsScreen::uiController);
}

void SettingsScreen::InitializeInternal() {
    UITweenWindow::InitializeInternal();
    // Services are injected before the subscriptions below, so they are in place when a handler
    // first fires. The toggle and cheats handlers do nothing if their service is missing.
    DIContainer::InjectProperties(this);
    if (soundToggle) soundToggle->ValueChanged.Subscribe(this, &SettingsScreen::HandleSoundToggleChange);
    if (musicToggle) musicToggle->ValueChanged.Subscribe(this, &SettingsScreen::HandleMusicToggleChange);
    if (cheatsTrigger)
        cheatsTrigger->TimerEnded.Subscribe(this, [this] {
            if (cheats) cheats->Call();
        });
}

// The road map goes on rendering until the open has completed, and only then is it switched off
// behind the window.
void SettingsScreen::Open() {
    // Asked before the open, which completes at once when the window cannot play its tween.
    IfOpen().Then(this, [this] { RenderRoadMap(false); });
    UITweenWindow::Open();
    BindButtons();
    // The toggles show audibility while the manager holds muting, hence the negation: muted sound
    // gives an inactive sound toggle.
    if (audioManager) {
        if (soundToggle) soundToggle->SetActive(!audioManager->SoundMuted(), true);
        if (musicToggle) musicToggle->SetActive(!audioManager->MusicMuted(), true);
    }
    Redraw();
}

void SettingsScreen::Close() {
    UITweenWindow::Close();
    UnbindButtons();
    // Switched back on right after the close is requested, without waiting for its end as Open
    // does.
    RenderRoadMap(true);
}

// An Open on an open window rebinds rather than adding a second handler to each button.
void SettingsScreen::BindButtons() {
    UnbindButtons();
    auto bind = [](Binding& binding, BaseEventButton* button, SettingsScreen* owner, auto handler) {
        // A button not set in the editor leaves its slot empty with id 0, which UnbindButtons
        // skips.
        if (!button) return;
        // The slot keeps the button along with the id, so the listener is later removed from the
        // very button it was added to.
        binding.button = button;
        binding.id = button->Clicked.AddListener(owner, handler);
    };
    bind(bindings_[0], languageButton.get(), this, [this] {
        if (languageScreen) languageScreen->Open();
    });
    bind(bindings_[1], consentButton.get(), this, [this] {
        if (consentScreen) consentScreen->Open();
    });
    bind(bindings_[2], loginButton.get(), this, [this] { HandleLogInButtonClick(); });
    bind(bindings_[3], supportButton.get(), this, [this] { HandleSupportButtonClick(); });
}

void SettingsScreen::UnbindButtons() {
    for (Binding& binding : bindings_) {
        if (binding.button && binding.id != 0) binding.button->Clicked.RemoveListener(binding.id);
        // Clearing the slot makes a repeated call find nothing to remove, as when Open unbinds
        // again after a Close.
        binding = Binding{};
    }
}

void SettingsScreen::RenderRoadMap(bool render) {
    if (RoadMapScreen* roadMap = uiController ? uiController->GetRoadMapScreen() : nullptr) roadMap->RenderScene(render);
}

// Without localization the texts stay as they are. An empty cloud id, or no persistence manager,
// counts as logged out: the label holds the version alone and the button gets the log-in key. With
// an id the label has two lines, the id above the version.
void SettingsScreen::Redraw() {
    if (!localization) return;
    const std::string version = TextFormatting::FormatOrKeep(
        localization->Get(VERSION_LOCALIZATION_KEY),
        std::vector<engine::FormatArg>{engine::FormatArg::Owned(ApplicationController::Version())});
    const std::string userId = persistance ? persistance->CloudUserId() : "";
    if (userId.empty()) {
        if (infoLabel) infoLabel->SetText(version);
        if (loginButtonText) loginButtonText->SetKey(LOGIN_LOCALIZATION_KEY);
        return;
    }
    const std::string idLine = TextFormatting::FormatOrKeep(
        localization->Get(USER_ID_LOCALIZATION_KEY), std::vector<engine::FormatArg>{engine::FormatArg::Owned(userId)});
    if (infoLabel) infoLabel->SetText(idLine + "\n" + version);
    if (loginButtonText) loginButtonText->SetKey(LOGINED_LOCALIZATION_KEY);
}

void SettingsScreen::HandleLogInButtonClick() {
    if (!socialService || logInInFlight_) return;
    // Raised before the request: if the promise settled at once, raising it afterwards would leave
    // it up and block later log-ins. A failure only lowers it again, leaving the label and the
    // button text unchanged.
    logInInFlight_ = true;
    socialService->LogIn().Then(
        this,
        [this] {
            logInInFlight_ = false;
            // Uses the id known right after the log-in and does not wait for the cloud load
            // requested next.
            Redraw();
            if (persistance) persistance->CloudLoad();
        },
        [this](const engine::Error&) { logInInFlight_ = false; });
}

void SettingsScreen::HandleSupportButtonClick() {
    // The mail can be sent while logged out; the id passed on is then empty.
    BugReporter::MailBugReport(persistance ? persistance->CloudUserId() : "");
}

// Turns audibility back into muting: on = true calls SetSoundMuted(false).
void SettingsScreen::HandleSoundToggleChange(bool on) {
    if (audioManager) audioManager->SetSoundMuted(!on);
}

void SettingsScreen::HandleMusicToggleChange(bool on) {
    if (audioManager) audioManager->SetMusicMuted(!on);
}
