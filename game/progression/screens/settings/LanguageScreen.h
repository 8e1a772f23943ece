#pragma once
// The list of the offered languages, each under its own name; picking one makes it current
// and closes the list. Built once, at the first opening; the scroll position stays between openings.
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "game/localization/LocalizationManager.h"
#include "game/progression/screens/settings/LanguageButton.h"
#include "game/ui/windows/UITweenWindow.h"

class LanguageScreen : public UITweenWindow {
public:
    static constexpr const char* NATIVE_LANG_KEY = "native_lang";

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<LanguageButton> languageButtonPrefab;
    engine::Ref<LocalizationManager> localizationManager;  // injected

    void Open() override;
    void Close() override;
    // The current language's button shows the active look, every other the disabled one.
    void Redraw();

    const std::vector<LanguageButton*>& Buttons() const { return buttons; }
    float LastScrollPos() const { return lastScrollPos; }

    static void Reflect(engine::TypeBuilder<LanguageScreen>& t);

protected:
    void InitializeInternal() override;
    void OnOpenAnimationEnd() override;

private:
    void HandleLocalizationChange();
    void AddButton(LocalizationLanguageKey language);

    std::vector<LanguageButton*> buttons;
    float lastScrollPos = 1.0f;  // the top
};
