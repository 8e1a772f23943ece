/*
 * Creates the nodes of a rope whose total length follows from chainsCount and chainLength, and
 * remembers them in chainsTransforms besides returning them to Generate.
 */
#include "game/world/objects/ropes/GeneratedRope.h"

#include <string>

#include "engine/runtime/GameObject.h"

std::vector<engine::Transform*> GeneratedRope::GetRopeNodes() {
    Clear();
    std::vector<engine::Transform*> nodes;
    // Clear has just destroyed the nodes this list refers to, so it is refilled from empty.
    chainsTransforms.clear();
    const engine::Vector3 top = transform()->position();
    for (int i = 0; i < chainsCount; ++i) {
        engine::GameObject* node = engine::GameObject::Create("Chain" + std::to_string(i), gameObject()->scene());
        node->transform()->SetParent(transform(), false);
        // Goes down world y however the rope is turned: a chainLength of 0.5 puts three nodes 0,
        // 0.5 and 1 below the top.
        node->transform()->SetPosition(top + engine::Vector3(0, -1, 0) * (chainLength * static_cast<float>(i)));
        nodes.push_back(node->transform());
        chainsTransforms.emplace_back(node->transform());
    }
    return nodes;
}

void GeneratedRope::Reflect(engine::TypeBuilder<GeneratedRope>& t) {
    t.Base<BaseRope>()
        .Field("chainsCount", &GeneratedRope::chainsCount)
        .Field("chainLength", &GeneratedRope::chainLength)
        .Field("chainsTransforms", &GeneratedRope::chainsTransforms);
}

REFLECT_TYPE(GeneratedRope);
