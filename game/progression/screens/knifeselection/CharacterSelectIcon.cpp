/*
 * Fills a portrait page from a knife and its character, and reports taps. Init may run on an icon
 * that showed another knife before, so it sets the picture even when there is none; a tap raises
 * Clicked with the icon itself, from which the listener can find the page.
 */
#include "game/progression/screens/knifeselection/CharacterSelectIcon.h"

#include "engine/audio/AudioEngine.h"
#include "game/audio/SoundIds.h"
#include "game/progression/data/KnifeData.h"

REFLECT_TYPE(CharacterSelectIcon);

void CharacterSelectIcon::Reflect(engine::TypeBuilder<CharacterSelectIcon>& t) {
    t.Base<PoolableBehaviour>()
        .Field("avatar", &CharacterSelectIcon::avatar)
        .Field("back", &CharacterSelectIcon::back)
        .Field("nameLabel", &CharacterSelectIcon::nameLabel)
        .Field("blobEffect", &CharacterSelectIcon::blobEffect);
}

void CharacterSelectIcon::Init(KnifeData* knifeData, engine::Vector3 blobEffectWorldCenter) {
    // Without a knife the icon keeps what it showed before.
    if (!knifeData) return;
    CharacterData* character = knifeData->characterData.get();
    if (avatar) {
        engine::Texture* face = character ? character->faceIcon.get() : nullptr;
        avatar->SetSprite(face);
        avatar->SetEnabled(face != nullptr);  // without a face picture the page's own drawing shows
    }
    // The label's key is the knife's name, not the character's, so it works without character
    // data.
    if (nameLabel) nameLabel->SetKey(knifeData->name());
    if (blobEffect) blobEffect->BlobWorldCenter = blobEffectWorldCenter;
    if (back && character) back->SetColor(character->color);
}

void CharacterSelectIcon::OnPointerClick(engine::PointerEventData&) {
    Clicked.Raise(this);
    engine::AudioEngine::PostEvent(SoundIds::EVENTS::UI_BUTTON_DOWN, gameObject());
}
