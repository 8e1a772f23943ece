/*
 * Gathers the reflection registrations of four game-mode types, whose declarations sit in their
 * own headers.
 */
#include "game/flow/AbstractModeWinConditionComponent.h"
#include "game/flow/BaseModeComponent.h"
#include "game/flow/BaseModeMission.h"
#include "game/flow/GameModeWinInfo.h"

REFLECT_TYPE(BaseModeComponent);
REFLECT_TYPE(AbstractModeWinConditionComponent);
REFLECT_TYPE(BaseModeMission);
REFLECT_TYPE(GameModeWinInfo);
