/*
 * Supplies the per-vertex shadow colour, and a shadow pass that subclasses run several times to
 * build outlines.
 */
#include "game/ui/graphics/UICustomShadow.h"

#include <cmath>

void UICustomShadow::Reflect(engine::TypeBuilder<UICustomShadow>& t) { t.Base<engine::Shadow>(); }
REFLECT_TYPE(UICustomShadow);

void UICustomShadow::ApplyEffectZeroAlloc(std::vector<engine::UIVertex>& verts, engine::Color32 c, int start,
                                          int end, float x, float y) const {
    ApplyShadowZeroAlloc(verts, c, start, end, x, y);
}

engine::Color32 UICustomShadow::ShadowColor(engine::Color32 c, engine::Color32 vertex) const {
    if (!useGraphicAlpha()) return c;
    float a = static_cast<float>(vertex.a) * COLOR32_TO_COLOR_MULT;
    // For a vertex alpha of 128, a is about 0.502 and its fifth power about 0.032, so faded is 8;
    // a shadow alpha of 255 then becomes 8, and one of 128 becomes 4.
    int faded = static_cast<int>(255.0f * std::pow(a, 5.0f));
    c.a = static_cast<uint8_t>(faded * c.a / 255);
    return c;
}
