#pragma once
// A star pickup: collecting it only makes it disappear.
#include "game/world/pickups/GatherableObject.h"

class GatherableStar : public GatherableObject {
public:
    static void Reflect(engine::TypeBuilder<GatherableStar>& t);
};
