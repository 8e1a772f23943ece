#include "game/flow/DialogSystem.h"

#include "game/core/DIContainer.h"

DI_SERVICE(DialogSystem);
