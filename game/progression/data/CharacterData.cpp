#include "game/progression/data/CharacterData.h"

REFLECT_TYPE(CharacterData);

void CharacterData::Reflect(engine::TypeBuilder<CharacterData>& t) {
    t.Base<engine::ScriptableObject>().Field("color", &CharacterData::color);
}
