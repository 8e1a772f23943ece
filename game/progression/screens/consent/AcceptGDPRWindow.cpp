#include "game/progression/screens/consent/AcceptGDPRWindow.h"

#include "game/core/DIContainer.h"

REFLECT_TYPE(AcceptGDPRWindow);

void AcceptGDPRWindow::Reflect(engine::TypeBuilder<AcceptGDPRWindow>& t) {
    t.Base<UITweenWindow>()
        .Field("textWithLinks", &AcceptGDPRWindow::textWithLinks)
        .Field("acceptButton", &AcceptGDPRWindow::acceptButton)
        .Inject("appController", &AcceptGDPRWindow::appController)
        .Method("Accept", &AcceptGDPRWindow::Accept);
}

void AcceptGDPRWindow::InitializeInternal() {
    UITweenWindow::InitializeInternal();
    DIContainer::InjectProperties(this);
}

void AcceptGDPRWindow::Open() {
    UITweenWindow::Open();
    if (textWithLinks)
        linkSubscription_ = textWithLinks->LinkClicked.Subscribe(
            this, [](const std::string& link) { ApplicationController::OpenShortURL(link); });
    if (acceptButton) acceptSubscription_ = acceptButton->onClick.Subscribe(this, [this] { Accept(); });
}

void AcceptGDPRWindow::Close() {
    UITweenWindow::Close();
    if (textWithLinks) textWithLinks->LinkClicked.Unsubscribe(linkSubscription_);
    if (acceptButton) acceptButton->onClick.Unsubscribe(acceptSubscription_);
}

void AcceptGDPRWindow::Accept() {
    if (appController) appController->AcceptConsent();
    Close();
}
