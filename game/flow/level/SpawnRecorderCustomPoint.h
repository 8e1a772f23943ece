#pragma once
// On a destructible object: once the object is no longer alive, a knife resting on it is
// recorded at this pivot instead of on the object.
#include "engine/runtime/Component.h"
#include "game/world/geometry/CustomPivot.h"

class SpawnRecorderCustomPoint : public engine::Behaviour {
public:
    engine::Ref<CustomPivot> pivot;

    CustomPivot* Pivot() const { return pivot.get(); }

    static void Reflect(engine::TypeBuilder<SpawnRecorderCustomPoint>& t);
};
