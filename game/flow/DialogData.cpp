/*
 * Looks phrases up by index, testing for a negative one before the cast to size_t would make it
 * huge.
 */
#include "game/flow/DialogData.h"

const PhraseData* DialogData::GetPhraseByIndex(int index) const {
    if (!phrases || index < 0 || static_cast<size_t>(index) >= phrases->size()) return nullptr;
    return &(*phrases)[static_cast<size_t>(index)];
}

bool DialogData::HavePhraseArIndex(int index) const { return GetPhraseByIndex(index) != nullptr; }
