/*
 * Registers the abstract base for knife-data followers with engine reflection.
 */
#include "game/knife/KnifeDataDependency.h"

REFLECT_TYPE(KnifeDataDependency);
