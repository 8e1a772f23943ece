#pragma once
// A procedural ellipse over its rect: filled, a rect with an elliptic hole, or
// a ring of edgeThickness, optionally dashed. detail is the number of segments
// round the full turn; 0 or less draws nothing.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/MaskableGraphic.h"

class CircleGraphic : public engine::MaskableGraphic {
public:
    enum class Mode { FillInside = 0, FillOutside = 1, Edge = 2 };

    int detail = 64;
    Mode mode = Mode::FillInside;
    float edgeThickness = 1.0f;
    // Ring only: below 1 the ring is whole; else runs of dash segments drawn and skipped in turn.
    int dash = 0;
    engine::Vector2 uv;  // every vertex samples this one texel

    static void Reflect(engine::TypeBuilder<CircleGraphic>& t);

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    // Point k of the ellipse of half-size (w, h) round the centre.
    engine::Vector2 PointAt(int k, float w, float h) const;
    void AddVert(engine::VertexHelper& vh, engine::Vector2 p) const;
    void FillInside(engine::VertexHelper& vh);
    void FillOutside(engine::VertexHelper& vh, engine::Rect r);
    void Edge(engine::VertexHelper& vh);

    // Per rebuild.
    engine::Color32 color32;
    float width = 0, height = 0;
    float deltaWidth = 0, deltaHeight = 0;
    float deltaRadians = 0;
};
