/*
 * Builds the outline by running the inherited shadow pass eight times over one growing vertex
 * list, which then replaces the mesh. The untouched original ends up last in the list, so it is
 * drawn over its shadows.
 */
#include "game/ui/graphics/UIOutline8.h"

#include "engine/ui/VertexHelper.h"

std::vector<engine::UIVertex> UIOutline8::verts_;

void UIOutline8::Reflect(engine::TypeBuilder<UIOutline8>& t) { t.Base<UICustomShadow>(); }
REFLECT_TYPE(UIOutline8);

void UIOutline8::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(verts_);
    const size_t count = verts_.size();
    if (verts_.capacity() < count * 5) verts_.reserve(count * 5);
    const engine::Color32 c(effectColor());
    const float x = effectDistance().x, y = effectDistance().y;
    // At distance (1, 1) a diagonal copy lies about 1.414 away, and so does each side copy.
    const float offsets[8][2] = {{x, y},        {x, -y},       {-x, y},       {-x, -y},
                                 {0, -SR2 * y}, {0, SR2 * y}, {-SR2 * x, 0}, {SR2 * x, 0}};
    // Each pass turns the untouched copy appended by the previous one into a shadow.
    int start = 0;
    // With one quad of 6 vertices the passes cover [0, 6), [6, 12) and so on to [42, 48), leaving
    // the original at [48, 54).
    for (const auto& o : offsets) {
        int end = static_cast<int>(verts_.size());
        ApplyEffectZeroAlloc(verts_, c, start, end, o[0], o[1]);
        start = end;
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts_);
}
