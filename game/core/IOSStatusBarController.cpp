/*
 * Registers IOSStatusBarController with the engine's reflection and defines nothing else.
 */
#include "game/core/IOSStatusBarController.h"

REFLECT_TYPE(IOSStatusBarController);
