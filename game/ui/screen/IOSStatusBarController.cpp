/*
 * Registers the type for reflection; its empty methods stand in the header.
 */
#include "game/ui/screen/IOSStatusBarController.h"

REFLECT_TYPE(IOSStatusBarController);
