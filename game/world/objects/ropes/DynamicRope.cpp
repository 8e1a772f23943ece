/*
 * Makes a rope of equal links that can be lengthened or shortened while it hangs. Both paths
 * divide m_length by chainsCount: GetRopeNodes to space new nodes, RecalculateLength to resize the
 * existing links. Tear uses the second path, shortening the rope frame by frame before the object
 * is deactivated.
 */
#include "game/world/objects/ropes/DynamicRope.h"

#include <string>

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/world/damage/DamagableCollisionObject.h"

void DynamicRope::SetLength(float length) {
    m_length = length;
    RecalculateLength();
}

void DynamicRope::RecalculateLength() {
    if (chainsCount <= 0) return;  // no links to share the length
    const float linkLength = m_length / static_cast<float>(chainsCount);
    // A length of 6 over 3 links gives 2 each. The first link hangs right at the anchor body, so
    // it alone gets no anchor correction.
    for (size_t i = 0; i < chains.size(); ++i)
        if (RopeChain* chain = chains[i].get()) chain->SetLength(linkLength, i != 0);
}

void DynamicRope::Tear(engine::Vector3 position) {
    if (PoolableParticles* effect = tearEffect.get())
        PoolManager::Pool(effect, position, engine::Quaternion::identity());
    // On an inactive object only the effect is played, and the length stays as it was.
    if (gameObject()->activeInHierarchy()) StartRoutine(TearRoutine());
}

engine::Routine DynamicRope::TearRoutine() {
    const float start = m_length;
    float p = 0.0f;
    while (p <= 1.0f) {
        SetLength(engine::Mathf::Lerp(start, 0.0f, p));
        // Takes about 1/15 of a second. At 50 frames a second p grows by 0.3, so the rope is drawn
        // in to 1, 0.7, 0.4 and 0.1 of its length and then hidden.
        p += engine::Time::deltaTime * 15.0f;
        co_await engine::NextFrame();
    }
    gameObject()->SetActive(false);
}

std::vector<engine::Transform*> DynamicRope::GetRopeNodes() {
    // Clearing first lets a repeated Generate replace the links instead of adding to them, and a
    // chainsCount of 0 still removes the old ones. Other children of the rope's object go too.
    Clear();
    std::vector<engine::Transform*> nodes;
    if (chainsCount <= 0) return nodes;
    const engine::Vector3 top = transform()->position();
    const float linkLength = m_length / static_cast<float>(chainsCount);
    for (int i = 0; i < chainsCount; ++i) {
        engine::GameObject* node = engine::GameObject::Create("Chain" + std::to_string(i), gameObject()->scene());
        node->transform()->SetParent(transform(), false);
        node->transform()->SetPosition(top + engine::Vector3(0, -1, 0) * (linkLength * static_cast<float>(i)));
        nodes.push_back(node->transform());
    }
    return nodes;
}

void DynamicRope::GenerateChain(RopeChain* chain) {
    // Added without a look-up, because GetRopeNodes has just created the node.
    auto* receiver = chain->gameObject()->AddComponent<DamagableCollisionObject>();
    receiver->collisionMaterial = collisionMaterial;
    receiver->respawnKnifeOnStuck = true;
}

void DynamicRope::Reflect(engine::TypeBuilder<DynamicRope>& t) {
    t.Base<BaseRope>()
        .Field("collisionMaterial", &DynamicRope::collisionMaterial)
        .Field("chainsCount", &DynamicRope::chainsCount)
        .Field("m_length", &DynamicRope::m_length)
        .Field("tearEffect", &DynamicRope::tearEffect);
}

REFLECT_TYPE(DynamicRope);
