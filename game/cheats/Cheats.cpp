/*
 * Registers the component under the short name "Cheats", without its namespaces, and marks it as a
 * container service.
 */
#include "game/cheats/Cheats.h"

#include "game/core/DIContainer.h"

REFLECT_TYPE_NAMED(Brontavel::GameCheats::Cheats, "Cheats");
DI_SERVICE(Brontavel::GameCheats::Cheats);
