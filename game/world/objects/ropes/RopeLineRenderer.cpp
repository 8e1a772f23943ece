/*
 * Copies the positions of a rope's links into a line renderer once a frame, in LateUpdate, after
 * the Update calls of that frame. InitRenderer sizes the buffer and the line together, and
 * LateUpdate calls it again when the number of links or dublicate has changed, so the two keep
 * matching.
 */
#include "game/world/objects/ropes/RopeLineRenderer.h"

void RopeLineRenderer::Awake() {
    if (!rope && !lineRenderer) {
        SetEnabled(false);
        return;
    }
    InitRenderer();
}

void RopeLineRenderer::InitRenderer() {
    if (!rope || !lineRenderer) return;
    const size_t n = rope->Chains().size();
    positions.assign(dublicate ? 2 * n : n, engine::Vector3::zero());
    lineRenderer->SetPositionCount(static_cast<int>(positions.size()));
    lineRenderer->SetStartWidth(rope->Width());
    lineRenderer->SetEndWidth(rope->Width());
}

void RopeLineRenderer::LateUpdate() {
    if (!rope || !lineRenderer) return;
    const auto& chains = rope->Chains();
    const size_t n = chains.size();
    if (positions.size() != (dublicate ? 2 * n : n)) InitRenderer();
    for (size_t j = 0; j < n; ++j) {
        RopeChain* chain = chains[j].get();
        if (!chain) continue;
        engine::Vector3 point = chain->Transform()->position();
        // A link's position is its upper end, so the line has to be carried on downwards to show
        // the last one hanging.
        if (j + 1 == n) point += engine::Vector3(0, -1, 0) * endOffset;
        // With 3 links the top one goes to index 2 and the bottom one to 0; the copy puts the top
        // at 3 and the bottom at 5. The line thus turns at the top.
        positions[n - 1 - j] = point;
        if (dublicate) positions[n + j] = {point.x, point.y, point.z + dublicateOffsetZ};
    }
    for (size_t i = 0; i < positions.size(); ++i) lineRenderer->SetPosition(static_cast<int>(i), positions[i]);
}

void RopeLineRenderer::Reflect(engine::TypeBuilder<RopeLineRenderer>& t) {
    t.Base<engine::Behaviour>()
        .Field("rope", &RopeLineRenderer::rope)
        .Field("lineRenderer", &RopeLineRenderer::lineRenderer)
        .Field("endOffset", &RopeLineRenderer::endOffset)
        .Field("dublicate", &RopeLineRenderer::dublicate)
        .Field("dublicateOffsetZ", &RopeLineRenderer::dublicateOffsetZ);
}

REFLECT_TYPE(RopeLineRenderer);
