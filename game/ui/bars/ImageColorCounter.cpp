/*
 * Shows a count as a row of images, the first ones in activeColor and the rest in disableColor.
 */
#include "game/ui/bars/ImageColorCounter.h"

#include "engine/runtime/GameObject.h"

void ImageColorCounter::Reflect(engine::TypeBuilder<ImageColorCounter>& t) {
    t.Field("activeColor", &ImageColorCounter::activeColor)
        .Field("disableColor", &ImageColorCounter::disableColor)
        .Field("images", &ImageColorCounter::images);
}
REFLECT_TYPE(ImageColorCounter);

void ImageColorCounter::SetCount(int count) {
    // With five images, a count of 3 lights indexes 0 to 2; 0 or less lights none, and more than
    // five lights all. An empty slot still takes up its position.
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i]) images[i]->SetColor(static_cast<int>(i) < count ? activeColor : disableColor);
}

void ImageColorCounter::SetActive(bool active) { gameObject()->SetActive(active); }
