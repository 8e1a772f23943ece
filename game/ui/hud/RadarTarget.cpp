/*
 * Registers the target type with its base and no fields.
 */
#include "game/ui/hud/RadarTarget.h"

void RadarTarget::Reflect(engine::TypeBuilder<RadarTarget>& t) {
    t.Base<engine::Behaviour>();
}

REFLECT_TYPE(RadarTarget);
