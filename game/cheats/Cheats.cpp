#include "game/cheats/Cheats.h"

REFLECT_TYPE_NAMED(Brontavel::GameCheats::Cheats, "Cheats");
