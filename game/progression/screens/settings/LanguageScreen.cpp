/*
 * Builds a button per language at initialization and lets a click set the current language. The
 * screen does not close on the click itself: the manager's LocalisationChanged event redraws the
 * rows and closes it. Scrolling is held off during the opening animation, and the scroll position
 * is carried from one close to the next open.
 */
#include "game/progression/screens/settings/LanguageScreen.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DIContainer.h"
#include "game/core/PoolManager.h"

REFLECT_TYPE(LanguageScreen);

void LanguageScreen::Reflect(engine::TypeBuilder<LanguageScreen>& t) {
    t.Base<UITweenWindow>()
        .Field("scrollRect", &LanguageScreen::scrollRect)
        .Field("languageButtonPrefab", &LanguageScreen::languageButtonPrefab)
        .Inject("localizationManager", &LanguageScreen::localizationManager);
}

void LanguageScreen::InitializeInternal() {
    UITweenWindow::InitializeInternal();
    DIContainer::InjectProperties(this);
    if (!localizationManager) return;
    for (const LocalizationData& language : localizationManager->languages) AddButton(language.language);
}

void LanguageScreen::AddButton(LocalizationLanguageKey language) {
    engine::Transform* content = transform();
    // Buttons go under the scrolled content; without it they are placed directly under the screen.
    if (scrollRect && scrollRect->content()) content = scrollRect->content();
    LanguageButton* button = PoolManager::Pool(languageButtonPrefab.get(), content, false);
    if (!button) return;
    // A pooled button may come back at another place among its siblings; moving it last keeps the
    // rows in the order of the languages.
    button->transform()->SetAsLastSibling();
    // The text is fetched in the button's own language, not the current one.
    button->Init(localizationManager->Get(NATIVE_LANG_KEY, language));
    // The click captures its own reference to the manager and does not reach through the screen.
    engine::Ref<LocalizationManager> manager = localizationManager;
    button->Clicked().AddListener(this, [manager, language] {
        if (manager) manager->SetCurrentLanguage(language);
    });
    buttons.push_back(button);
}

void LanguageScreen::Open() {
    UITweenWindow::Open();
    // The language may have changed since the last open, so the marks are refreshed before the
    // screen starts listening.
    Redraw();
    if (localizationManager)
        SubscribeWhileOpen(localizationManager->LocalisationChanged, &LanguageScreen::HandleLocalizationChange);
    if (scrollRect) scrollRect->SetEnabled(false);
}

void LanguageScreen::OnOpenAnimationEnd() {
    if (!scrollRect) return;
    scrollRect->SetEnabled(true);
    // Applied once the animation is over and the scroll is enabled again.
    scrollRect->SetVerticalNormalizedPosition(lastScrollPos);
}

void LanguageScreen::Close() {
    UITweenWindow::Close();
    if (scrollRect) lastScrollPos = scrollRect->verticalNormalizedPosition();
}

void LanguageScreen::Redraw() {
    if (!localizationManager) return;
    const auto& languages = localizationManager->languages;
    // A button beyond the end of the language list gets the inactive look instead of reading past
    // it.
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetActive(i < languages.size() &&
                              languages[i].language == localizationManager->CurrentLanguage());
}

void LanguageScreen::HandleLocalizationChange() {
    // Redrawn first, so the new choice is already marked while the window closes.
    Redraw();
    Close();
}
