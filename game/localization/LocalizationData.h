#pragma once
// One language the game offers, with the font its labels use.
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Font.h"
#include "game/localization/LocalizationLanguageKey.h"

struct LocalizationData {
    LocalizationLanguageKey language = LocalizationLanguageKey::English;
    engine::Ref<engine::Font> font;  // none: labels keep their own font

    static void Reflect(engine::TypeBuilder<LocalizationData>& t) {
        t.Field("language", &LocalizationData::language).Field("font", &LocalizationData::font);
    }
};
