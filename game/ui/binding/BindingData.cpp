/*
 * Registers the marker component with the engine's reflection.
 */
#include "game/ui/binding/BindingData.h"

REFLECT_TYPE(BindingData);
