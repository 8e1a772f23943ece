/*
 * Registers UILine for reflection; the type adds no fields.
 */
#include "game/ui/effects/UILine.h"

REFLECT_TYPE(UILine);
