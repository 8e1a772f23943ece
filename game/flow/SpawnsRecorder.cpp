/*
 * Registers SpawnsRecorder for reflection, with engine::Behaviour as its reflected base.
 */
#include "game/flow/SpawnsRecorder.h"

REFLECT_TYPE(SpawnsRecorder);
