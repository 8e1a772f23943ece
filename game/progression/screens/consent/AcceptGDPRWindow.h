#pragma once
// The first-start window in which the player accepts the privacy policy and the terms; its
// text links open the two pages.
#include "engine/ui/Button.h"
#include "game/app/ApplicationController.h"
#include "game/ui/text/TextWithLinks.h"
#include "game/ui/windows/UITweenWindow.h"

class AcceptGDPRWindow : public UITweenWindow {
public:
    engine::Ref<TextWithLinks> textWithLinks;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<ApplicationController> appController;  // injected

    // Wires the links and the accept button while open.
    void Open() override;
    // Gives consent, then closes.
    void Accept();

    static void Reflect(engine::TypeBuilder<AcceptGDPRWindow>& t);

protected:
    void InitializeInternal() override;
};
