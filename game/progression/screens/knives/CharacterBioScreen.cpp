/*
 * Shows a knife's portrait in a tween window and puts the panel at targetAnchor. InitSelf fills
 * the portrait and returns the screen for chaining; Open places the panel, and a click closes the
 * window.
 */
#include "game/progression/screens/knives/CharacterBioScreen.h"

#include "engine/ui/RectTransform.h"
#include "game/progression/data/KnifeData.h"

REFLECT_TYPE(CharacterBioScreen);

void CharacterBioScreen::Reflect(engine::TypeBuilder<CharacterBioScreen>& t) {
    t.Base<UITweenWindow>()
        .Field("panelRoot", &CharacterBioScreen::panelRoot)
        .Field("targetAnchor", &CharacterBioScreen::targetAnchor)
        .Field("characterIcon", &CharacterBioScreen::characterIcon);
}

CharacterBioScreen* CharacterBioScreen::InitSelf(KnifeData* knifeData) {
    CharacterData* character = knifeData ? knifeData->characterData.get() : nullptr;
    // A knife without character data clears the sprite, so a portrait from an earlier call does
    // not stay.
    if (characterIcon) characterIcon->SetSprite(character ? character->faceIcon.get() : nullptr);
    return this;
}

void CharacterBioScreen::Open() {
    UITweenWindow::Open();
    if (!panelRoot || !targetAnchor) return;
    engine::Vector3 anchor = targetAnchor->position();
    engine::Vector3 p = panelRoot->position();
    panelRoot->SetPosition({anchor.x, anchor.y, p.z});
}

void CharacterBioScreen::OnPointerClick(engine::PointerEventData&) { Close(); }
