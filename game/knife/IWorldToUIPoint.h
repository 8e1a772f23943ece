#pragma once
// What the swipe display asks of the interface root: where a point of the game camera's world
// lies in the interface camera's world.
#include "engine/core/Vector3.h"

class IWorldToUIPoint {
public:
    virtual ~IWorldToUIPoint() = default;
    virtual engine::Vector3 TransformPointFromWorldSpaceToUI(engine::Vector3 point) const = 0;
};
