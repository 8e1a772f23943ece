/*
 * Tints a heart's image white when active and with disabledColor otherwise; the game object's own
 * active flag is left alone.
 */
#include "game/ui/hud/HeartIndicator.h"

void HeartIndicator::SetActive(bool active) {
    if (image) image->SetColor(active ? engine::Color::white() : disabledColor);
}

void HeartIndicator::Reflect(engine::TypeBuilder<HeartIndicator>& t) {
    t.Base<PoolableBehaviour>()
        .Field("image", &HeartIndicator::image)
        .Field("disabledColor", &HeartIndicator::disabledColor);
}

REFLECT_TYPE(HeartIndicator);
