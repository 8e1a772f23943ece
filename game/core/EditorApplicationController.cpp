/*
 * Registers EditorApplicationController with the engine's reflection and defines nothing else.
 */
#include "game/core/EditorApplicationController.h"

REFLECT_TYPE(EditorApplicationController);
