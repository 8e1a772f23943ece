#pragma once
// CanvasDrawer: turns canvas trees into DrawList triangles. Meshes stay in each
// graphic's own rect space; drawing maps them through the rect's world matrix to
// screen pixels and multiplies in tint and canvas-group alpha. Neighbouring
// graphics with the same texture and clip share a batch.
#include "engine/ui/CanvasWalk.h"

namespace engine {

class Canvas;
class DrawList;
class Graphic;
class Texture;

class CanvasDrawer {
public:
    CanvasDrawer(DrawList& list, float screenHeight) : list_(list), screenHeight_(screenHeight) {}

    // Rebuilds the dirty meshes of a canvas tree; returns how many were rebuilt.
    static int RebuildGraphics(Canvas& canvas);
    // Appends the canvas's visible graphics in draw order.
    void Draw(Canvas& canvas);
    // Appends one graphic's mesh as the walk state says.
    void DrawGraphic(const Graphic& graphic, const CanvasWalkState& state);
    int graphicsDrawn() const { return drawn_; }

private:
    void Batch(const Texture* texture, const CanvasWalkState& state);

    DrawList& list_;
    float screenHeight_;
    int drawn_ = 0;
};

}  // namespace engine
