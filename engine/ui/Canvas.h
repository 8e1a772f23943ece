#pragma once
// Canvas: the root of a tree of widgets drawn over the cameras. A root canvas
// (no canvas above it) covers the screen: its world units are screen pixels
// (origin bottom-left, y up) and its rect is the screen divided by the scale
// factor. A canvas below another one is a plain container of its parent.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public UIBehaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    // Root canvases draw in this order, lowest first; raycasts try the highest first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Canvas units per screen pixel; a CanvasScaler on the object decides it when present.
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    // The topmost canvas at or above this one.
    Canvas* rootCanvas() const;
    // Sizes a root canvas to the screen; only touches the rect when something changed.
    void FitToScreen();

    // Enabled canvases, roots and nested, in the order they were enabled.
    static const std::vector<Ref<Canvas>>& enabledCanvases();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Canvas>& t);

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
