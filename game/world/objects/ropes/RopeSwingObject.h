#pragma once
// The load at the end of a rope, which can be cut loose.
#include <vector>

#include "engine/runtime/Component.h"
#include "game/world/objects/ropes/BaseRope.h"

class RopeSwingObject : public engine::Behaviour {
public:
    std::vector<engine::Ref<BaseRope>> ropes;

    // Clears and destroys the object's configurable joint, if any: the load falls freely.
    void Disconnect();

    static void Reflect(engine::TypeBuilder<RopeSwingObject>& t);
};
