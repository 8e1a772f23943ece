#pragma once
// One line of a dialog, edited with the tutorial graph's tasks.
#include <string>

#include "engine/core/Reflection.h"

struct PhraseData {
    std::string phrase;  // the line's localization key

    friend bool operator==(const PhraseData&, const PhraseData&) = default;

    static void Reflect(engine::TypeBuilder<PhraseData>& t) { t.Field("phrase", &PhraseData::phrase); }
};
