/*
 * Offers existing bones as the nodes, in list order and without empty entries, so they must be
 * listed top first.
 */
#include "game/world/objects/ropes/SkinnedRope.h"

std::vector<engine::Transform*> SkinnedRope::GetRopeNodes() {
    std::vector<engine::Transform*> nodes;
    for (auto& bone : bones)
        if (bone) nodes.push_back(bone.get());
    return nodes;
}

void SkinnedRope::Reflect(engine::TypeBuilder<SkinnedRope>& t) {
    t.Base<BaseRope>().Field("bones", &SkinnedRope::bones);
}

REFLECT_TYPE(SkinnedRope);
