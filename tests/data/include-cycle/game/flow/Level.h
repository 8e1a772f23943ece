#pragma once
#include "game/core/Service.h"
