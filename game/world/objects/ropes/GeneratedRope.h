#pragma once
// A rope of chainsCount links of chainLength each, straight down from the rope's object.
#include <vector>

#include "game/world/objects/ropes/BaseRope.h"

class GeneratedRope : public BaseRope {
public:
    int chainsCount = 0;
    float chainLength = 1.0f;
    std::vector<engine::Ref<engine::Transform>> chainsTransforms;

    static void Reflect(engine::TypeBuilder<GeneratedRope>& t);

protected:
    std::vector<engine::Transform*> GetRopeNodes() override;
};
