#pragma once
// Texture: RGBA8 pixels in memory; the backend uploads them when drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

class Texture : public Object {
public:
    Texture(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Row-major RGBA8, top row first.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void SetPixel(int x, int y, Color32 c);
    Color32 GetPixel(int x, int y) const;
    void Fill(Color32 c);
    // Grows whenever the pixels change, so the backend knows to upload again.
    uint32_t revision() const { return revision_; }
    void MarkChanged() { ++revision_; }
    // A 1x1 white texture for untextured geometry.
    static Texture* White();

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint32_t revision_ = 1;
};

}  // namespace engine
