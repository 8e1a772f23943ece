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
        linkSubscription_ = textWithLinks->LinkClicked.Subscribe(
            this, [](const std::string& link) { ApplicationController::OpenShortURL(link); });
    if (declineButton)
        declineSubscription_ = declineButton->onClick.Subscribe(this, [this] { CancelConsent(); });
    if (consentLocalization && appController) {
        engine::DateTime accepted = appController->PrivacyPolicyAcceptTime();
        consentLocalization->SetFormatArgs({engine::FormatArg::Owned(accepted.ToString(DATE_FORMAT)),
                                            engine::FormatArg::Owned(accepted.ToString(TIME_OF_DAY_FORMAT))});
    }
}

void ConsentWindow::Close() {
    UITweenWindow::Close();
    if (textWithLinks) textWithLinks->LinkClicked.Unsubscribe(linkSubscription_);
    if (declineButton) declineButton->onClick.Unsubscribe(declineSubscription_);
}

void ConsentWindow::CancelConsent() {
    if (appController) appController->CancelConsent();
    Close();
}
