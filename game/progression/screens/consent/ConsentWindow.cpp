/*
 * Shows when consent was given and lets the player withdraw it. Each opening connects the links
 * and the decline button and fills the text from the controller's accept time; declining tells the
 * controller first and then closes the window.
 */
#include "game/progression/screens/consent/ConsentWindow.h"

#include "game/core/DIContainer.h"

REFLECT_TYPE(ConsentWindow);

void ConsentWindow::Reflect(engine::TypeBuilder<ConsentWindow>& t) {
    t.Base<UITweenWindow>()
        .Field("textWithLinks", &ConsentWindow::textWithLinks)
        .Field("consentLocalization", &ConsentWindow::consentLocalization)
        .Field("declineButton", &ConsentWindow::declineButton)
        .Inject("appController", &ConsentWindow::appController)
        .Method("CancelConsent", &ConsentWindow::CancelConsent);
}

void ConsentWindow::InitializeInternal() {
    UITweenWindow::InitializeInternal();
    DIContainer::InjectProperties(this);
}

void ConsentWindow::Open() {
    UITweenWindow::Open();
    if (textWithLinks)
        SubscribeWhileOpen(textWithLinks->LinkClicked,
                           [](const std::string& link) { ApplicationController::OpenShortURL(link); });
    if (declineButton) SubscribeWhileOpen(declineButton->onClick, [this] { CancelConsent(); });
    if (consentLocalization && appController) {
        // Read again at each opening, so a newer acceptance shows the next time. The argument
        // order must match the text's placeholders, date first. Seven minutes past two in the
        // afternoon becomes 14:07:00, as HH counts 24 hours.
        engine::DateTime accepted = appController->PrivacyPolicyAcceptTime();
        consentLocalization->SetFormatArgs({engine::FormatArg::Owned(accepted.ToString(DATE_FORMAT)),
                                            engine::FormatArg::Owned(accepted.ToString(TIME_OF_DAY_FORMAT))});
    }
}

void ConsentWindow::CancelConsent() {
    if (appController) appController->CancelConsent();
    Close();
}
