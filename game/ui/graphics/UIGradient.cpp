/*
 * Recolours the finished mesh vertex by vertex. ModifyMesh turns the angle into a direction,
 * builds one matrix for the rect from it, and uses the second component of each transformed
 * position as the blend factor. Positions are left alone, so the blend between vertices is
 * whatever the triangles interpolate.
 */
#include "game/ui/graphics/UIGradient.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"
#include "game/ui/graphics/UIGradientUtils.h"

void UIGradient::Reflect(engine::TypeBuilder<UIGradient>& t) {
    t.Base<engine::BaseMeshEffect>()
        .Field("color1", &UIGradient::color1)
        .Field("color2", &UIGradient::color2)
        .Field("angle", &UIGradient::angle)
        .Field("ignoreRatio", &UIGradient::ignoreRatio);
}
REFLECT_TYPE(UIGradient);

void UIGradient::SetColor1(engine::Color c) {
    color1 = c;
    // The colours are baked into the vertices, so a new one needs a mesh rebuild to show.
    SetGraphicDirty();
}

void UIGradient::SetColor2(engine::Color c) {
    color2 = c;
    SetGraphicDirty();
}

void UIGradient::ModifyMesh(engine::VertexHelper& vh) {
    if (!enabled()) return;
    engine::Graphic* g = graphic();
    if (!g || !g->rectTransform()) return;
    engine::Rect rect = g->rectTransform()->rect();
    // The matrix divides by width and height, and the aspect correction by width, so an empty rect
    // must stop here.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    engine::Vector2 dir = UIGradientUtils::RotationDir(angle);
    if (!ignoreRatio) dir = UIGradientUtils::CompensateAspectRatio(rect, dir);
    UIGradientUtils::Matrix2x3 m = UIGradientUtils::LocalPositionMatrix(rect, dir);
    engine::UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        float t = (m * engine::Vector2(v.position.x, v.position.y)).y;
        // The factor 0 gives color2 and 1 gives color1, hence the reversed argument order.
        v.color = engine::Color32(engine::Color::Lerp(color2, color1, t));
        vh.SetUIVertex(v, i);
    }
}
