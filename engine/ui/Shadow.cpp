/*
 * Rewrites a graphic's triangle stream so that it holds a shifted, recoloured copy followed by the
 * original. The setters mark the graphic dirty only on a real change, and ModifyMesh then works on
 * the member buffer when the mesh is rebuilt.
 */
#include "engine/ui/Shadow.h"

#include "engine/ui/VertexHelper.h"

namespace engine {

void Shadow::Reflect(TypeBuilder<Shadow>& t) {
    t.Base<BaseMeshEffect>()
        .Field("effectColor", &Shadow::effectColor_)
        .Field("effectDistance", &Shadow::effectDistance_)
        .Field("useGraphicAlpha", &Shadow::useGraphicAlpha_);
}
REFLECT_TYPE(Shadow);

void Shadow::SetEffectColor(Color c) {
    if (c == effectColor_) return;
    effectColor_ = c;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 d) {
    if (d == effectDistance_) return;
    effectDistance_ = d;
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool v) {
    if (v == useGraphicAlpha_) return;
    useGraphicAlpha_ = v;
    SetGraphicDirty();
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(stream_);
    ApplyShadowZeroAlloc(stream_, Color32(effectColor_), 0, static_cast<int>(stream_.size()), effectDistance_.x,
                         effectDistance_.y);
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream_);
}

Color32 Shadow::ShadowColor(Color32 c, Color32 vertex) const {
    // The product is computed as int, so it cannot overflow a byte: alpha 100 on a vertex of alpha
    // 51 gives 5100 / 255 = 20.
    if (useGraphicAlpha_) c.a = static_cast<uint8_t>(c.a * vertex.a / 255);
    return c;
}

void Shadow::ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, Color32 c, int start, int end, float x,
                                  float y) const {
    size_t needed = verts.size() + static_cast<size_t>(end - start);
    if (verts.capacity() < needed) verts.reserve(needed);
    // The end bound was fixed before appending, so the copies are not visited. Six vertices become
    // twelve: 0 to 5 are the shadow, 6 to 11 the original.
    for (int i = start; i < end; ++i) {
        UIVertex v = verts[static_cast<size_t>(i)];
        verts.push_back(v);
        v.position.x += x;
        v.position.y += y;
        v.color = ShadowColor(c, v.color);
        verts[static_cast<size_t>(i)] = v;
    }
}

}  // namespace engine
