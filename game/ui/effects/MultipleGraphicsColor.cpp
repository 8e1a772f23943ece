/*
 * Writes a colour, alpha included, to the listed graphics only when SetColor is called, so a
 * graphic recoloured afterwards keeps its new colour.
 */
#include "game/ui/effects/MultipleGraphicsColor.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Graphic.h"

void MultipleGraphicsColor::SetColor(engine::Color c) {
    for (const auto& g : graphics)
        if (g) g->SetColor(c);
}

void MultipleGraphicsColor::Reset() {
    // Without this a second Reset would list the graphics twice.
    graphics.clear();
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) graphics.emplace_back(g);
}

void MultipleGraphicsColor::Reflect(engine::TypeBuilder<MultipleGraphicsColor>& t) {
    t.Base<engine::Behaviour>().Field("graphics", &MultipleGraphicsColor::graphics);
}

REFLECT_TYPE(MultipleGraphicsColor);
