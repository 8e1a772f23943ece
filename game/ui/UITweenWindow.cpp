/*
 * Registers UITweenWindow with the engine's type reflection.
 */
#include "game/ui/UITweenWindow.h"

REFLECT_TYPE(UITweenWindow);
