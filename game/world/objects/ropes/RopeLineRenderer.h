#pragma once
// Draws a rope as a line from its bottom link to its top, optionally back down again on a
// copy shifted in z.
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/runtime/Component.h"
#include "game/world/objects/ropes/BaseRope.h"

class RopeLineRenderer : public engine::Behaviour {
public:
    engine::Ref<BaseRope> rope;
    engine::Ref<engine::LineRenderer> lineRenderer;
    float endOffset = 0.0f;  // extra length below the last link
    bool dublicate = false;
    float dublicateOffsetZ = 0.0f;

    void Awake() override;
    void LateUpdate() override;
    // Sizes the line to the links (twice with dublicate) and its width to the rope's.
    void InitRenderer();

    static void Reflect(engine::TypeBuilder<RopeLineRenderer>& t);

private:
    std::vector<engine::Vector3> positions;
};
