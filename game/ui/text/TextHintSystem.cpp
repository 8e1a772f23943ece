/*
 * Registers the hint service with the container; its code is in the header.
 */
#include "game/ui/text/TextHintSystem.h"

#include "game/core/DIContainer.h"

DI_SERVICE(TextHintSystem);
