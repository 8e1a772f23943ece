/*
 * Registers BindingData with the reflection system.
 */
#include "game/core/BindingData.h"

REFLECT_TYPE(BindingData);
