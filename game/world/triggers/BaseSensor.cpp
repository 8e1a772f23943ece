/*
 * Registers the sensor base type for reflection; subclasses supply the detection status.
 */
#include "game/world/triggers/BaseSensor.h"

REFLECT_TYPE(BaseSensor);
