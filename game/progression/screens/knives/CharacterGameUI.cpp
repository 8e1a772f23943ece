/*
 * Fills a character panel from a knife and then follows its health. Open sets the name, portrait
 * and colour once; UpdateHp and the skill indicator calls are separate and keep no state outside
 * the widgets. A widget that is not set is skipped.
 */
#include "game/progression/screens/knives/CharacterGameUI.h"

#include "engine/core/Format.h"
#include "game/progression/data/KnifeData.h"

REFLECT_TYPE(CharacterGameUI);

void CharacterGameUI::Reflect(engine::TypeBuilder<CharacterGameUI>& t) {
    t.Base<UIWindow>()
        .Field("charIcon", &CharacterGameUI::charIcon)
        .Field("back", &CharacterGameUI::back)
        .Field("skillIcon", &CharacterGameUI::skillIcon)
        .Field("nameLabel", &CharacterGameUI::nameLabel)
        .Field("hpLabel", &CharacterGameUI::hpLabel)
        .Field("hpSlider", &CharacterGameUI::hpSlider);
}

void CharacterGameUI::Open(KnifeData* knifeData) {
    UIWindow::Open();
    // With no knife the window still opens, showing what it held before.
    if (!knifeData) return;
    if (nameLabel) nameLabel->SetKey(knifeData->name());
    if (CharacterData* character = knifeData->characterData.get()) {
        if (charIcon) charIcon->SetSprite(character->faceIcon.get());
        if (back) back->SetColor(character->color);
    }
}

void CharacterGameUI::UpdateHp(int hp, int maxHp) {
    if (hpSlider) {
        // The maximum goes first, so the health is set against the new range and not the previous
        // call's.
        hpSlider->SetMaxValue(static_cast<float>(maxHp));
        hpSlider->SetValue(static_cast<float>(hp));
    }
    if (hpLabel) hpLabel->SetText(engine::Format(HP_FORMAT, hp, maxHp));
}

void CharacterGameUI::ShowSkillIndicator(AbstractScriptableSkill* /*skill*/) {
    if (skillIcon) skillIcon->SetEnabled(true);
}

// Shows are not counted: one hide turns the indicator off however many came before.
void CharacterGameUI::HideSkillIndicator() {
    if (skillIcon) skillIcon->SetEnabled(false);
}
