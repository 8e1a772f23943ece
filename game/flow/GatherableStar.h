#pragma once
// A star pickup: collecting it only makes it disappear.
#include "game/knife/GatherableObject.h"

class GatherableStar : public GatherableObject {
public:
    static void Reflect(engine::TypeBuilder<GatherableStar>& t);
};
