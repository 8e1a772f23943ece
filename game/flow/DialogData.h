#pragma once
// A dialog: its lines in display order; the list may be missing.
#include <optional>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/flow/PhraseData.h"

struct DialogData {
    std::optional<std::vector<PhraseData>> phrases;

    // The phrase at index, or none past the end or without phrases.
    const PhraseData* GetPhraseByIndex(int index) const;
    bool HavePhraseArIndex(int index) const;

    static void Reflect(engine::TypeBuilder<DialogData>& t) { t.Field("phrases", &DialogData::phrases); }
};
