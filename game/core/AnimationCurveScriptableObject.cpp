/*
 * Registers the curve asset type with the reflection system.
 */
#include "game/core/AnimationCurveScriptableObject.h"

REFLECT_TYPE(AnimationCurveScriptableObject);
