/*
 * Switches the collected graphics by which way the object faces, and touches them only when that
 * changes or the check is forced.
 */
#include "game/ui/effects/UICull.h"

#include "engine/core/Vector3.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Graphic.h"

void UICull::Awake() {
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>()) graphics.emplace_back(g);
    if (graphics.empty()) {
        SetEnabled(false);
        return;
    }
    CheckCull(false);
}

void UICull::CheckCull(bool force) {
    // Exactly edge-on gives 0, which counts as facing away.
    const bool facing = engine::Vector3::Dot(transform()->forward(), engine::Vector3::forward()) > 0.0f;
    if (facing == culled && !force) return;
    for (const auto& g : graphics)
        if (g) g->SetEnabled(facing);
    culled = facing;
}

void UICull::Reflect(engine::TypeBuilder<UICull>& t) {
    t.Base<RectTransformBehaviour>();
}

REFLECT_TYPE(UICull);
