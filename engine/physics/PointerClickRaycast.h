#pragma once
// Taps on 3-D objects: a pointer's path into the world is cast against colliders on a layer
// mask, and the nearest collider whose object answers clicks hears one.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// A component that answers a tap on its object's colliders.
class IRaycastPointerClickHandler {
public:
    virtual ~IRaycastPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

class PointerClickRaycast {
public:
    // Casts along the polyline path (two points for a straight ray; a bent screen ray for
    // more). The nearest hit collider whose object has an enabled click handler is clicked:
    // every such handler on that object hears OnPointerClick once. Returns that collider, or
    // null when nothing with a handler was hit. Colliders behind it are never clicked.
    static Collider* Click(const std::vector<Vector3>& path, uint32_t layerMask,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Raised after each click, with the collider clicked (scripted taps check what they hit).
    static Event<Collider*>& Clicked();
    // The collider Click would click, without clicking it.
    static Collider* Find(const std::vector<Vector3>& path, uint32_t layerMask,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
