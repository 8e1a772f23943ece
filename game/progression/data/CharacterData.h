#pragma once
// How a knife is presented as a character.
#include "engine/core/Color.h"
#include "engine/render/Texture.h"
#include "engine/runtime/ScriptableObject.h"

class CharacterData : public engine::ScriptableObject {
public:
    engine::Ref<engine::Texture> faceIcon;
    engine::Ref<engine::Texture> infoIcon;
    engine::Color color;

    static void Reflect(engine::TypeBuilder<CharacterData>& t);
};
