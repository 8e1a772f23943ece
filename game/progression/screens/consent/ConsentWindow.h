#pragma once
// The settings screen's consent review: when consent was given, the two pages' links, and
// the button that withdraws consent.
#include "engine/ui/Button.h"
#include "game/app/ApplicationController.h"
#include "game/localization/UITextLocalization.h"
#include "game/ui/text/TextWithLinks.h"
#include "game/ui/windows/UITweenWindow.h"

class ConsentWindow : public UITweenWindow {
public:
    static constexpr const char* DATE_FORMAT = "MM/dd/yyyy";
    static constexpr const char* TIME_OF_DAY_FORMAT = "HH:mm:ss";

    engine::Ref<TextWithLinks> textWithLinks;
    engine::Ref<UITextLocalization> consentLocalization;  // {0}: the consent date, {1}: its time
    engine::Ref<engine::Button> declineButton;
    engine::Ref<ApplicationController> appController;  // injected

    // Wires the links and the decline button while open and shows when consent was given.
    void Open() override;
    // Withdraws consent, then closes.
    void CancelConsent();

    static void Reflect(engine::TypeBuilder<ConsentWindow>& t);

protected:
    void InitializeInternal() override;
};
