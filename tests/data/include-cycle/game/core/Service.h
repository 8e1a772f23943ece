#pragma once
#include "game/flow/Level.h"
