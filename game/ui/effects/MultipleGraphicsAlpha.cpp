/*
 * Overwrites the alpha of each listed graphic with Alpha on every late update, so an alpha set
 * earlier in the frame does not last.
 */
#include "game/ui/effects/MultipleGraphicsAlpha.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Graphic.h"

void MultipleGraphicsAlpha::Reset() {
    graphics.clear();
    // Passing true takes in graphics on inactive objects too.
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) graphics.emplace_back(g);
}

void MultipleGraphicsAlpha::LateUpdate() {
    for (const auto& g : graphics) {
        if (!g) continue;
        engine::Color c = g->color();
        c.a = Alpha;
        g->SetColor(c);
    }
}

void MultipleGraphicsAlpha::Reflect(engine::TypeBuilder<MultipleGraphicsAlpha>& t) {
    t.Base<engine::Behaviour>()
        .Field("Alpha", &MultipleGraphicsAlpha::Alpha)
        .Field("graphics", &MultipleGraphicsAlpha::graphics);
}

REFLECT_TYPE(MultipleGraphicsAlpha);
