/*
 * Registers TextWithLinks with the engine's type reflection.
 */
#include "game/ui/TextWithLinks.h"

REFLECT_TYPE(TextWithLinks);
