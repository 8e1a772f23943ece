#pragma once
// GraphicRaycaster: finds the graphics of a root canvas under a screen point.
// A graphic is hit when it is a raycast target, its rect holds the point, no
// mask above clips the point away and every canvas group above blocks raycasts.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public UIBehaviour {
public:
    // Appends the hits at a screen point (pixels, origin bottom-left), in draw order.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    // The sorting order of the canvas on this object.
    int sortingOrder() const;

    static void Reflect(TypeBuilder<GraphicRaycaster>& t) { t.Base<UIBehaviour>(); }
};

}  // namespace engine
