#pragma once
// A rope whose links are the bones of a skinned mesh.
#include <vector>

#include "game/world/objects/ropes/BaseRope.h"

class SkinnedRope : public BaseRope {
public:
    std::vector<engine::Ref<engine::Transform>> bones;

    static void Reflect(engine::TypeBuilder<SkinnedRope>& t);

protected:
    std::vector<engine::Transform*> GetRopeNodes() override;
};
