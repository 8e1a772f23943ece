/*
 * Puts pooled arrows on the edge of the camera's view for nearby targets outside it. Targets
 * arrive and leave through the two static RadarTarget events; each LateUpdate walks the list,
 * finds where the line from the view's centre to the target crosses the edge, and adds, redraws or
 * removes the matching pointer. Awake must run before targets are enabled, because only the event
 * adds them to the list.
 */
#include "game/ui/hud/UIRadar.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "game/core/PoolManager.h"
#include "game/flow/GameController.h"
#include "game/knife/CameraController.h"
#include "game/ui/hud/RadarPointer.h"
#include "game/ui/hud/RadarTarget.h"

namespace {

// Crossing-number test over the four corners, without building a polygon each frame.
bool Inside(const Quadrangle& q, engine::Vector2 p) {
    // The corners go round the outline, so neighbours form edges; j starts at 3 for the closing
    // edge.
    const engine::Vector2 corners[4] = {q.bottomLeft, q.bottomRight, q.topRight, q.topLeft};
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const engine::Vector2 a = corners[i], b = corners[j];
        // The first test also rules out horizontal edges, so the division never meets equal
        // heights. In a square from 0 to 2, point (1, 1) has one edge to its right and is inside,
        // while (3, 1) has none.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace

void UIRadar::Awake() {
    RadarTarget::Enabled.Subscribe(this, &UIRadar::HandleTargetEnabled);
    RadarTarget::Disabled.Subscribe(this, &UIRadar::HandleTargetDisabled);
}

void UIRadar::HandleTargetEnabled(RadarTarget* target) {
    targets.emplace_back(target);
}

void UIRadar::HandleTargetDisabled(RadarTarget* target) {
    RemoveTargetPointer(target);
    std::erase_if(targets, [target](const engine::Ref<RadarTarget>& t) { return t.identity() == target; });
}

RadarPointer* UIRadar::PointerOf(const RadarTarget* target) const {
    for (const Pointer& p : pointers)
        if (p.key == target) return p.pointer.get();
    return nullptr;
}

void UIRadar::RemoveTargetPointer(const RadarTarget* target) {
    auto it = std::find_if(pointers.begin(), pointers.end(),
                           [target](const Pointer& p) { return p.key == target; });
    if (it == pointers.end()) return;
    if (RadarPointer* pointer = it->pointer.get()) pointer->PushToPool();
    pointers.erase(it);
}

void UIRadar::LateUpdate() {
    if (const CameraController* camera = gameCamera.get()) UpdatePointers(camera->WorldViewQuadrangle());
}

void UIRadar::UpdatePointers(const Quadrangle& view) {
    const engine::Vector2 C = view.center;
    const engine::Rect R = view.GetMaxRect();
    const float s = std::max(R.width, R.height);
    for (size_t i = 0; i < targets.size(); ++i) {
        const RadarTarget* target = targets[i].get();
        if (!target) {
            // Gone without its disable (destroyed with its scene): forget it and its pointer.
            const void* gone = targets[i].identity();
            RemoveTargetPointer(static_cast<const RadarTarget*>(gone));
            // Stepping i back makes the loop's ++i land on the element that moved into this slot;
            // at 0 the unsigned value wraps and returns to 0.
            targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i--));
            continue;
        }
        const engine::Vector3 world = target->transform()->position();
        const engine::Vector2 P{world.x, world.y};
        const engine::Vector2 D = P - C;
        engine::Vector2 E;
        // With maxDistanceSqr 100 and a view 20 by 10, s is 20 and the limit is 500, about 22.4
        // units from the centre. E is used only when the intersection call has succeeded.
        const bool shown = D.sqrMagnitude() < maxDistanceSqr + s * s && !Inside(view, P) &&
                           view.LineSegmentsIntersection(C, P, E);
        if (!shown) {
            RemoveTargetPointer(target);
            continue;
        }
        RadarPointer* pointer = PointerOf(target);
        if (!pointer && pointerPrefab) {
            pointer = PoolManager::Pool(pointerPrefab.get());
            if (pointer) pointers.push_back({target, pointer});
        }
        if (!pointer) continue;
        // A radar without a distance set shows its pointers faint rather than dividing by zero.
        const float alpha = maxDistanceSqr > 0.0f
                                ? engine::Mathf::Clamp01(1.0f - (P - E).sqrMagnitude() / maxDistanceSqr)
                                : 0.0f;
        // Alpha fades with the squared distance from the edge: 5 units beyond it with
        // maxDistanceSqr 100 gives 1 - 25 / 100 = 0.75.
        pointer->Redraw(E, D, alpha);
    }
    // A pointer sent home by someone else is no longer ours to move.
    std::erase_if(pointers,
                  [](const Pointer& p) { return !p.pointer || !p.pointer->gameObject()->activeSelf(); });
}

void UIRadar::Reflect(engine::TypeBuilder<UIRadar>& t) {
    t.Base<engine::Behaviour>()
        .Field("maxDistanceSqr", &UIRadar::maxDistanceSqr)
        .Field("pointerPrefab", &UIRadar::pointerPrefab)
        .Inject("gameController", &UIRadar::gameController)
        .Inject("gameCamera", &UIRadar::gameCamera);
}

REFLECT_TYPE(UIRadar);
