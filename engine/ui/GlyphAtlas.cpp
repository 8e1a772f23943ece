/*
 * Places rectangles left to right on shelves and opens a new shelf below when a row is full.
 * Allocate only reserves room and may replace the texture through Grow, so a caller writes with
 * Blit or FillWhite afterwards, at the coordinates it was given. Those two do not check bounds.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kGutter = 1;  // keeps bilinear sampling from bleeding between glyphs

}  // namespace

GlyphAtlas::GlyphAtlas(int width, int height) : texture_(std::make_unique<Texture>(width, height)) {
    // White with zero alpha, so filtering at a glyph's edge fades the alpha without darkening the
    // colour.
    texture_->Fill({255, 255, 255, 0});
}

bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
    if (w + kGutter > kMaxSide || h + kGutter > kMaxSide) return false;
    for (;;) {
        // With a width of 256 and shelfX_ at 250, an 8 px glyph needs 259, so it starts the next
        // shelf.
        if (shelfX_ + w + kGutter > width()) {
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfX_ + w + kGutter <= width() && shelfY_ + h + kGutter <= height()) break;
        // Each growth doubles one side, so the loop ends with a fit or at the size limit.
        if (!Grow()) return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kGutter;
    shelfHeight_ = std::max(shelfHeight_, h + kGutter);
    return true;
}

bool GlyphAtlas::Grow() {
    int w = width(), h = height();
    if (w >= kMaxSide && h >= kMaxSide) return false;
    // Taller first: the shelves below keep their places, only the new room is empty.
    int newW = h > w ? std::min(w * 2, kMaxSide) : w;
    int newH = h > w ? h : std::min(h * 2, kMaxSide);
    auto bigger = std::make_unique<Texture>(newW, newH);
    bigger->Fill({255, 255, 255, 0});
    const auto& from = texture_->pixels();
    auto& to = bigger->pixels();
    for (int row = 0; row < h; ++row)
        std::memcpy(&to[static_cast<size_t>(row) * newW * 4], &from[static_cast<size_t>(row) * w * 4],
                    static_cast<size_t>(w) * 4);
    // Moved only after the copy, which still reads its pixels.
    retired_.push_back(std::move(texture_));
    texture_ = std::move(bigger);
    ++generation_;
    return true;
}

void GlyphAtlas::Blit(int x, int y, int w, int h, const uint8_t* alpha, int pitch) {
    auto& px = texture_->pixels();
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            size_t i = (static_cast<size_t>(y + row) * width() + static_cast<size_t>(x + col)) * 4;
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = alpha[row * pitch + col];
        }
    }
    texture_->MarkChanged();
}

void GlyphAtlas::FillWhite(int x, int y, int w, int h) {
    auto& px = texture_->pixels();
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            std::memset(&px[(static_cast<size_t>(y + row) * width() + static_cast<size_t>(x + col)) * 4], 255, 4);
    texture_->MarkChanged();
}

}  // namespace engine
