/*
 * Registers EditorApplicationController for reflection and defines nothing else.
 */
#include "game/app/EditorApplicationController.h"

REFLECT_TYPE(EditorApplicationController);
