/*
 * Connects the window's links and its accept button to the application controller: a link opens
 * through OpenShortURL, and accepting passes the consent on before the window closes.
 */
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
    // Subscribed at each opening and only for as long as it lasts, so reopening does not stack a
    // second handler on the same link.
    if (textWithLinks)
        SubscribeWhileOpen(textWithLinks->LinkClicked,
                           [](const std::string& link) { ApplicationController::OpenShortURL(link); });
    if (acceptButton) SubscribeWhileOpen(acceptButton->onClick, [this] { Accept(); });
}

void AcceptGDPRWindow::Accept() {
    if (appController) appController->AcceptConsent();
    Close();
}
