/*
 * Registers four mode types with the engine's reflection, gathered here in one translation unit.
 */
#include "game/flow/modes/AbstractModeWinConditionComponent.h"
#include "game/flow/modes/BaseModeComponent.h"
#include "game/flow/modes/BaseModeMission.h"
#include "game/flow/modes/GameModeWinInfo.h"

REFLECT_TYPE(BaseModeComponent);
REFLECT_TYPE(AbstractModeWinConditionComponent);
REFLECT_TYPE(BaseModeMission);
REFLECT_TYPE(GameModeWinInfo);
