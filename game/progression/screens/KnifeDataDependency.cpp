/*
 * Registers KnifeDataDependency with the engine's type reflection and does nothing else.
 */
#include "game/progression/screens/KnifeDataDependency.h"

REFLECT_TYPE(KnifeDataDependency);
