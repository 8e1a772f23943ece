/*
 * Registers the colour and duration of TrajectoryDrawer as fields and runs no drawing code.
 */
#include "game/knife/TrajectoryDrawer.h"

void TrajectoryDrawer::Reflect(engine::TypeBuilder<TrajectoryDrawer>& t) {
    t.Base<engine::Behaviour>()
        .Field("color", &TrajectoryDrawer::color)
        .Field("duration", &TrajectoryDrawer::duration);
}

REFLECT_TYPE(TrajectoryDrawer);
