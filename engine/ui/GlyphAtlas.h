#pragma once
// GlyphAtlas: one texture that glyph bitmaps are packed into, shelf by shelf.
// When it is full it moves to a texture twice the size; glyphs keep their pixel
// places, but their uv coordinates change, so generation() grows and meshes
// built before rebuild.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int width = 256, int height = 256);

    // Reserves a w x h area; false when even the largest texture is full.
    bool Allocate(int w, int h, int& x, int& y);
    // Writes a white area whose alpha comes from `alpha` (w x h bytes, rows `pitch` apart).
    void Blit(int x, int y, int w, int h, const uint8_t* alpha, int pitch);
    // Fills an area with opaque white (the box font's single glyph).
    void FillWhite(int x, int y, int w, int h);

    const Texture* texture() const { return texture_.get(); }
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    uint32_t generation() const { return generation_; }

private:
    bool Grow();

    std::unique_ptr<Texture> texture_;
    // Earlier textures stay alive: a draw list of this frame may still point at them.
    std::vector<std::unique_ptr<Texture>> retired_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
