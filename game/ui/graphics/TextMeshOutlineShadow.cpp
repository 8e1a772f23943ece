/*
 * Runs after the frame's Update calls and compares the main text and its alpha with the values
 * last pushed. Only a change is copied to the shadows, so an unchanged label costs two
 * comparisons. Empty slots in the list are skipped.
 */
#include "game/ui/graphics/TextMeshOutlineShadow.h"

#include <cmath>

#include "engine/runtime/GameObject.h"

void TextMeshOutlineShadow::Reflect(engine::TypeBuilder<TextMeshOutlineShadow>& t) {
    t.Field("shadows", &TextMeshOutlineShadow::shadows);
}
REFLECT_TYPE(TextMeshOutlineShadow);

void TextMeshOutlineShadow::Awake() { textMesh = gameObject()->GetComponent<engine::TextMesh>(); }

void TextMeshOutlineShadow::LateUpdate() {
    if (!textMesh) return;
    if (textMesh->text() != lastValue) {
        lastValue = textMesh->text();
        for (auto& shadow : shadows)
            if (shadow) shadow->SetText(lastValue);
    }
    float alpha = textMesh->color().a;
    if (alpha != lastAlpha) {
        lastAlpha = alpha;
        // Alpha 0.9 gives a shadow alpha of about 0.35, and 0.5 gives about 0.001.
        float shadowAlpha = std::pow(alpha, 10.0f);
        for (auto& shadow : shadows) {
            if (!shadow) continue;
            // Only the alpha is replaced; each shadow keeps its own red, green and blue.
            engine::Color c = shadow->color();
            c.a = shadowAlpha;
            shadow->SetColor(c);
        }
    }
}
