/*
 * Recomputes the object's world position on every late update from both end points, the progress
 * and the two offsets. Progress is not clamped, so values outside 0..1 carry the object past an
 * end.
 */
#include "game/ui/effects/PositionLerper.h"

#include "engine/core/Vector3.h"

PositionLerper* PositionLerper::InitSelf(engine::Transform* from, engine::Transform* to) {
    moveFrom = from;
    moveTo = to;
    return this;
}

void PositionLerper::LateUpdate() {
    engine::Transform* self = transform();
    const engine::Vector3 from = (moveFrom ? moveFrom.get() : self)->position();
    const engine::Vector3 to = (moveTo ? moveTo.get() : self)->position();
    const engine::Vector3 way = to - from;
    const engine::Vector3 along = way.normalized();
    // The direction turned a quarter anticlockwise in the xy plane: (1, 0, 0) gives (0, 1, 0), so
    // a positive ortogonalDispersion moves the object to the left of its travel.
    const engine::Vector3 across{-along.y, along.x, 0.0f};  // along x (0, 0, -1)
    self->SetPosition(from + way * progress + along * collinearDispersion + across * ortogonalDispersion);
}

void PositionLerper::Reflect(engine::TypeBuilder<PositionLerper>& t) {
    t.Base<engine::Behaviour>()
        .Field("progress", &PositionLerper::progress)
        .Field("collinearDispersion", &PositionLerper::collinearDispersion)
        .Field("ortogonalDispersion", &PositionLerper::ortogonalDispersion)
        .Field("moveFrom", &PositionLerper::moveFrom)
        .Field("moveTo", &PositionLerper::moveTo);
}

REFLECT_TYPE(PositionLerper);
