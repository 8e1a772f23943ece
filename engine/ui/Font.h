#pragma once
// Font: glyphs of a TrueType font (through SDL2_ttf) rendered on demand at each
// pixel size and style asked for, packed into one atlas texture per font so a
// text with mixed sizes still draws in one batch. The built-in box font draws
// every glyph as a plain box with fixed metrics: the fallback when no font file
// is found, and a font whose layout tests can predict.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

struct GlyphInfo {
    bool hasBitmap = false;  // false for spaces and other blank glyphs
    int atlasX = 0;          // bitmap place in the atlas, pixels, top row first
    int atlasY = 0;
    int atlasWidth = 0;
    int atlasHeight = 0;
    float width = 0.0f;    // the drawn quad, pixels
    float height = 0.0f;
    float left = 0.0f;     // from the pen to the quad's left edge
    float top = 0.0f;      // from the baseline up to the quad's top edge
    float advance = 0.0f;  // pen movement
};

// Pixel metrics of one size: ascent above and descent below the baseline, line to line.
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
};

class Font : public Object {
public:
    ~Font() override;

    // DejaVu Sans (regular and bold) from the system fonts, or the box font when missing.
    static Font* Default();
    // A font from TrueType files (the bold file is optional: bold is then synthesised); null on failure.
    static std::unique_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath = {});
    static std::unique_ptr<Font> CreateBoxFont();
    bool isBoxFont() const { return box_; }

    // The glyph of a code point at a pixel size; rendered into the atlas on first use.
    const GlyphInfo& GetGlyph(char32_t code, int pixelSize, FontStyle style);
    FontMetrics GetMetrics(int pixelSize, FontStyle style);

    const Texture* atlasTexture() const { return atlas_.texture(); }
    Vector2 atlasSize() const { return {static_cast<float>(atlas_.width()), static_cast<float>(atlas_.height())}; }
    // Grows when this font's atlas moves to a larger texture.
    uint32_t generation() const { return atlas_.generation(); }
    // Grows when any font's atlas moves; the canvases rebuild until it holds still.
    static uint32_t atlasGeneration();

    Font();  // an empty box font; use the factories

private:
    struct Face;
    Face* FaceFor(int pixelSize, FontStyle style);
    GlyphInfo RenderGlyph(char32_t code, int pixelSize, FontStyle style);
    GlyphInfo BoxGlyph(char32_t code, int pixelSize);
    static uint64_t Key(char32_t code, int pixelSize, FontStyle style);

    bool box_ = true;
    std::string regularPath_;
    std::string boldPath_;
    GlyphAtlas atlas_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    std::unordered_map<uint32_t, std::unique_ptr<Face>> faces_;
    int boxX_ = -1;  // the box font's white square in the atlas
    int boxY_ = -1;
    uint32_t seenGeneration_ = 0;
};

// Whether a code point is laid out but never drawn (spaces, tabs, line breaks).
bool IsBlank(char32_t code);

}  // namespace engine
