/*
 * Registers the colour asset type with the reflection system.
 */
#include "game/core/ColorScriptableObject.h"

REFLECT_TYPE(ColorScriptableObject);
