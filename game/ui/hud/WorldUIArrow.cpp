/*
 * Places a pooled marker at its anchor plus an offset fixed when the anchor is set, then follows a
 * dynamic anchor late in each frame.
 */
#include "game/ui/hud/WorldUIArrow.h"

#include "engine/runtime/Transform.h"
#include "game/world/objects/platforms/SimplePlatform.h"

void WorldUIArrow::SetAnchorPosition(engine::GameObject* object, bool dynamic) {
    isDynamic = dynamic;
    anchorObj = object;
    hadAnchor = object != nullptr;
    offset = {0.0f, 0.0f};
    if (const auto* platform = object ? object->GetComponent<SimplePlatform>() : nullptr) {
        // TransformVector applies the platform's rotation and scale to half its size: unrotated
        // and unscaled, a 4 by 2 platform gives an offset of (2, 1).
        const engine::Vector3 half = platform->transform()->TransformVector(platform->Size() * 0.5f);
        offset = {half.x, half.y};
    }
    UpdatePosition();
}

void WorldUIArrow::UpdatePosition() {
    const engine::GameObject* anchor = anchorObj.get();
    if (!anchor) return;
    const engine::Vector3 p = anchor->transform()->position();
    transform()->SetPosition({p.x + offset.x, p.y + offset.y, p.z});
}

void WorldUIArrow::PushToPool() {
    anchorObj = nullptr;
    hadAnchor = false;
    isDynamic = false;
    PoolableBehaviour::PushToPool();
}

void WorldUIArrow::LateUpdate() {
    // hadAnchor tells an idle arrow from one whose anchor was destroyed; the reference is empty in
    // both cases, but only the second must go back to the pool.
    if (!hadAnchor) return;
    const engine::GameObject* anchor = anchorObj.get();
    if (!anchor || !anchor->activeInHierarchy()) {
        PushToPool();
        return;
    }
    if (isDynamic) UpdatePosition();
}

void WorldUIArrow::Reflect(engine::TypeBuilder<WorldUIArrow>& t) {
    t.Base<PoolableBehaviour>();
}

REFLECT_TYPE(WorldUIArrow);
