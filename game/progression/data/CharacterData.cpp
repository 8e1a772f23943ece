/*
 * Makes a character asset's two icons and its colour known to reflection by name, with no further
 * logic.
 */
#include "game/progression/data/CharacterData.h"

REFLECT_TYPE(CharacterData);

void CharacterData::Reflect(engine::TypeBuilder<CharacterData>& t) {
    t.Base<engine::ScriptableObject>()
        .Field("faceIcon", &CharacterData::faceIcon)
        .Field("infoIcon", &CharacterData::infoIcon)
        .Field("color", &CharacterData::color);
}
