/*
 * Registers ObservableText with the engine's reflection and defines nothing else.
 */
#include "game/core/ObservableText.h"

REFLECT_TYPE(ObservableText);
