#pragma once
// Paints its graphic with a two-colour gradient at an angle: color2 at the
// start edge, color1 at the far one (angle 0 runs bottom to top, 90 left to
// right). The graphic's own vertex colour is replaced.
#include "engine/core/Color.h"
#include "engine/ui/BaseMeshEffect.h"

class UIGradient : public engine::BaseMeshEffect {
public:
    engine::Color color1 = engine::Color::white();
    engine::Color color2 = engine::Color::white();
    float angle = 0.0f;  // degrees
    // Off: the angle is the one seen on the rect, corrected for its aspect.
    bool ignoreRatio = true;

    engine::Color Color1() const { return color1; }
    void SetColor1(engine::Color c);
    engine::Color Color2() const { return color2; }
    void SetColor2(engine::Color c);

    void ModifyMesh(engine::VertexHelper& vh) override;

    static void Reflect(engine::TypeBuilder<UIGradient>& t);
};
