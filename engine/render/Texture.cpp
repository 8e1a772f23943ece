/*
 * Keeps an image as a flat array of bytes, four to a pixel, and raises the revision after each
 * write made through SetPixel or Fill. Code that writes through pixels() has to call MarkChanged
 * itself.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

// Negative sizes become 0 before the cast to size_t, which would otherwise turn them into huge
// counts. New pixels are transparent black.
Texture::Texture(int width, int height)
    : Object("Texture"),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

void Texture::SetPixel(int x, int y, Color32 c) {
    // Writes outside the image are dropped and leave the revision as it was.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
    MarkChanged();
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::Fill(Color32 c) {
    // Testing i + 3 keeps the last write inside the array even if its length is not a multiple of
    // four.
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
    MarkChanged();
}

Texture* Texture::White() {
    // Lives for the whole process, like the GPU's own default texture.
    static Texture* white = [] {
        auto* t = new Texture(1, 1);
        t->SetName("White");
        t->Fill({255, 255, 255, 255});
        return t;
    }();
    return white;
}

}  // namespace engine
