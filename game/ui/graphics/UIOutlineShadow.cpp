/*
 * Scales the distances to the font where there is a text, then chains six shadow passes over one
 * vertex list. Each pass starts where the previous one ended, so the original graphic stays last
 * and is drawn on top.
 */
#include "game/ui/graphics/UIOutlineShadow.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/VertexHelper.h"

std::vector<engine::UIVertex> UIOutlineShadow::verts_;

void UIOutlineShadow::Reflect(engine::TypeBuilder<UIOutlineShadow>& t) {
    t.Base<UICustomShadow>()
        .Field("shadowOffset", &UIOutlineShadow::shadowOffset)
        .Field("textAbsoluteValues", &UIOutlineShadow::textAbsoluteValues);
}
REFLECT_TYPE(UIOutlineShadow);

void UIOutlineShadow::Awake() {
    UICustomShadow::Awake();
    text = gameObject()->GetComponent<engine::Text>();
}

void UIOutlineShadow::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    float x = effectDistance().x, y = effectDistance().y, o = shadowOffset;
    if (!textAbsoluteValues && text) {
        // At font size 40 the scale is 0.4, so a distance of 5 becomes 2. A graphic without a text
        // uses its distances as they are.
        float scale = static_cast<float>(text->fontSize()) * 0.01f;
        x *= scale;
        y *= scale;
        o *= scale;
    }
    vh.GetUIVertexStream(verts_);
    const size_t count = verts_.size();
    if (verts_.capacity() < count * 5) verts_.reserve(count * 5);
    const engine::Color32 c(effectColor());
    // The last two entries are the copies at -y moved by a further o, so a negative shadowOffset
    // drops them: y = 2 and o = -6 put them at -8.
    const float offsets[6][2] = {{x, y}, {x, -y}, {-x, y}, {-x, -y}, {x, o - y}, {-x, o - y}};
    int start = 0;
    for (const auto& off : offsets) {
        int end = static_cast<int>(verts_.size());
        ApplyEffectZeroAlloc(verts_, c, start, end, off[0], off[1]);
        start = end;
    }
    // The list already holds the original vertices, so the mesh is emptied to avoid drawing them
    // twice.
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts_);
}
