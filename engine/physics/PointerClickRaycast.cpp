#include "engine/physics/PointerClickRaycast.h"

#include <algorithm>

#include "engine/core/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

// Taps are rare, but a tap must not allocate once the buffers have grown.
std::vector<RaycastHit>& Hits() {
    static std::vector<RaycastHit> hits;
    return hits;
}

// Each handler with a handle on its component: a click may destroy the ones after it.
struct Handler {
    Ref<Component> component;
    IRaycastPointerClickHandler* handler;
};

std::vector<Handler>& Handlers() {
    static std::vector<Handler> handlers;
    return handlers;
}

void CollectHandlers(const Collider& collider, std::vector<Handler>& out) {
    out.clear();
    for (const auto& c : collider.gameObject()->components()) {
        auto* handler = dynamic_cast<IRaycastPointerClickHandler*>(c.get());
        if (!handler) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        out.push_back({Ref<Component>(c.get()), handler});
    }
}

}  // namespace

Collider* PointerClickRaycast::Find(const std::vector<Vector3>& path, uint32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    auto& hits = Hits();
    auto& handlers = Handlers();
    // Piece by piece from the pointer outwards: the first piece that hits holds the nearest hit.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 span = path[i + 1] - path[i];
        const float length = span.magnitude();
        if (length <= 0.0f) continue;
        Physics::RaycastNonAlloc(Ray(path[i], span), hits, length, layerMask, triggers);
        std::sort(hits.begin(), hits.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        for (const RaycastHit& hit : hits) {
            if (!hit.collider) continue;
            CollectHandlers(*hit.collider, handlers);
            if (!handlers.empty()) return hit.collider;
        }
    }
    return nullptr;
}

Collider* PointerClickRaycast::Click(const std::vector<Vector3>& path, uint32_t layerMask,
                                     QueryTriggerInteraction triggers) {
    Collider* target = Find(path, layerMask, triggers);
    if (!target) return nullptr;
    for (const Handler& h : Handlers())
        if (h.component) h.handler->OnPointerClick();
    Clicked().Raise(target);
    return target;
}

Event<Collider*>& PointerClickRaycast::Clicked() {
    static Event<Collider*> event;
    return event;
}

}  // namespace engine
