/*
 * Copies the sprite's pivot to the rectangle transform on every late update. Pivot looks the image
 * up once and keeps the result, even when there is none.
 */
#include "game/ui/effects/UISpritePivot.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

engine::Vector2 UISpritePivot::Pivot() {
    if (!looked) {
        image = GetComponent<engine::Image>();
        looked = true;
    }
    engine::RectTransform* rect = RectTransform();
    // A plain transform has no pivot to report, so the centre is used.
    const engine::Vector2 own = rect ? rect->pivot() : engine::Vector2{0.5f, 0.5f};
    if (!image) {
        SetEnabled(false);
        return own;
    }
    if (!image->sprite()) return own;
    // The engine's sprites are a texture and its part, pivoted on the part's centre.
    const engine::Rect part = image->spriteRect();
    // An empty part means the sprite is the whole texture, whose own size then applies.
    const engine::Vector2 size = part.width != 0.0f && part.height != 0.0f
                                     ? engine::Vector2{part.width, part.height}
                                     : engine::Vector2{static_cast<float>(image->sprite()->width()),
                                                       static_cast<float>(image->sprite()->height())};
    const engine::Vector2 pivotPixels = size * 0.5f;
    // Pixels back to a fraction: a 64 by 32 part has its pivot at (32, 16), which gives (0.5,
    // 0.5).
    return {pivotPixels.x / size.x, pivotPixels.y / size.y};
}

void UISpritePivot::LateUpdate() {
    const engine::Vector2 pivot = Pivot();
    // Pivot may just have switched the component off, so enabled() has to be read after that call.
    if (engine::RectTransform* rect = RectTransform(); rect && enabled()) rect->SetPivot(pivot);
}

void UISpritePivot::Reflect(engine::TypeBuilder<UISpritePivot>& t) {
    t.Base<RectTransformBehaviour>();
}

REFLECT_TYPE(UISpritePivot);
