/*
 * Rebuilds the dirty meshes of a canvas tree and turns them into draw-list triangles.
 * RebuildGraphics has to run before Draw, which uses each graphic's mesh as it stands. Both follow
 * WalkCanvas; Draw passes the walk's clip and group state on to DrawGraphic, which opens a batch
 * and appends vertices and triangles.
 */
#include "engine/ui/CanvasDrawer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class F>
void ForEachGraphic(GameObject* go, F&& f) {
    const auto& list = go->components();
    for (size_t i = 0; i < list.size(); ++i) {
        auto* g = ComponentCast<Graphic>(list[i].get());
        if (g && g->isActiveAndEnabled()) f(*g);
    }
}

}  // namespace

int CanvasDrawer::RebuildGraphics(Canvas& canvas) {
    int rebuilt = 0;
    WalkCanvas(canvas.gameObject(), [&](GameObject* go, const CanvasWalkState&) {
        ForEachGraphic(go, [&](Graphic& g) {
            // Runs before the dirty test, so a graphic that it marks dirty is rebuilt in this same
            // pass.
            g.PrepareForRebuild();
            if (!g.verticesDirty()) return;
            g.Rebuild();
            ++rebuilt;
        });
    });
    return rebuilt;
}

void CanvasDrawer::Draw(Canvas& canvas) {
    WalkCanvas(canvas.gameObject(), [&](GameObject* go, const CanvasWalkState& state) {
        // Skips the graphics of this object only; the walk itself goes on.
        if (HidesOwnGraphic(go)) return;
        ForEachGraphic(go, [&](Graphic& g) { DrawGraphic(g, state); });
    });
}

void CanvasDrawer::DrawGraphic(const Graphic& graphic, const CanvasWalkState& walkState) {
    CanvasWalkState unclipped;
    // A graphic that is not maskable ignores the clip but keeps the rest of the walk state, such
    // as group alpha. The copy is made for that case alone.
    if (!graphic.maskable()) {
        unclipped = walkState;
        unclipped.clipped = false;
    }
    const CanvasWalkState& state = graphic.maskable() ? walkState : unclipped;
    const VertexHelper& mesh = graphic.mesh();
    float alpha = state.group.alpha * graphic.rendererAlpha();
    if (mesh.indices().empty() || alpha <= 0.0f) return;
    // All the early exits come before Batch, so a graphic that draws nothing does not split its
    // neighbours' batch.
    if (state.clipped && (state.clip.width <= 0.0f || state.clip.height <= 0.0f)) return;
    auto* rt = graphic.rectTransform();
    if (!rt) return;
    Batch(graphic.mainTexture(), state);
    const Matrix4x4& toWorld = rt->localToWorldMatrix();
    Color tint = graphic.tint();
    if (const Material* m = graphic.material()) tint = tint * m->color();
    // Group alpha 0.5 and renderer alpha 0.5 leave a quarter of the tint's own alpha.
    tint.a *= alpha;
    uint32_t first = 0;
    const auto& vertices = mesh.vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const UIVertex& v = vertices[i];
        Vector3 world = toWorld.MultiplyPoint3x4(v.position);
        // Screen space is y up, the draw list y down; uv0 starts at the bottom, the draw list at the top.
        uint32_t index = list_.AddVertex(
            {Screen::FlipY(world, screenHeight_), Color(v.color) * tint, {v.uv0.x, 1.0f - v.uv0.y}});
        // Mesh indices count from 0 within the graphic, so they are shifted by its first list
        // index: with first at 100, triangle 0, 1, 2 becomes 100, 101, 102.
        if (i == 0) first = index;
    }
    const auto& indices = mesh.indices();
    // Leftover indices that do not fill a triangle are ignored: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        list_.AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
    ++drawn_;
}

void CanvasDrawer::Batch(const Texture* texture, const CanvasWalkState& state) {
    if (!state.clipped) {
        list_.Begin(texture, nullptr);
        return;
    }
    // The clip's top edge is yMax with y up, and becomes the rect's origin with y down: on a 1080
    // high screen, 800 turns into 280.
    Rect topLeft(Screen::FlipY({state.clip.xMin(), state.clip.yMax()}, screenHeight_), state.clip.size());
    list_.Begin(texture, &topLeft);
}

}  // namespace engine
