/*
 * Turns a code point, pixel size and style into a cached glyph record whose bitmap sits in the
 * font's atlas. GetGlyph looks in glyphs_ first; on a miss it builds the glyph with BoxGlyph or
 * RenderGlyph, and the latter gets an opened TTF font from FaceFor, trims the rendered surface to
 * its ink and copies that into the atlas. Making a glyph can move the atlas to a larger texture,
 * so GetGlyph then raises a counter shared by all fonts, which tells callers that uv coordinates
 * computed earlier are stale.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Box font proportions, as fractions of the pixel size.
constexpr float kBoxAdvance = 0.6f;
constexpr float kBoxWidth = 0.5f;
constexpr float kBoxHeight = 0.7f;
constexpr float kBoxAscent = 0.8f;
constexpr float kBoxDescent = 0.2f;

// One counter for all fonts, held in a function so that it is initialised on first use, whatever
// the order of static initialisation.
uint32_t& GlobalGeneration() {
    static uint32_t g = 0;
    return g;
}

bool EnsureTtf() {
    // The lambda runs once per process, so a failed start is remembered: the warning is logged
    // once and later calls return false without trying again.
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Warning(std::string("Font: SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldItalic; }
bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldItalic; }

// The alpha bytes of a rendered glyph surface and the box around its inked pixels.
struct Ink {
    std::vector<uint8_t> alpha;
    int width = 0, height = 0;
    // The maxima start at -1 and ReadInk sets the minima to the full size, so a surface with no
    // ink ends with maxX < minX, which RenderGlyph tests.
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
};

Ink ReadInk(SDL_Surface* surface) {
    Ink ink;
    ink.width = surface->w;
    ink.height = surface->h;
    ink.alpha.resize(static_cast<size_t>(ink.width) * ink.height);
    ink.minX = ink.width;
    ink.minY = ink.height;
    SDL_LockSurface(surface);
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            // Rows are pitch bytes apart, which can be more than width times the pixel size
            // because SDL may pad them.
            const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch +
                               x * surface->format->BytesPerPixel;
            Uint32 value = 0;
            // Copies just the bytes of one pixel, so a format narrower than 32 bits is not read
            // past its end and no aligned address is needed.
            std::memcpy(&value, p, surface->format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
            ink.alpha[static_cast<size_t>(y) * ink.width + x] = a;
            if (a == 0) continue;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    SDL_UnlockSurface(surface);
    return ink;
}

}  // namespace

// One opened size and style of the font file.
struct Font::Face {
    // Stays null when the file could not be opened at this size; users of a Face check it before
    // calling SDL_ttf.
    TTF_Font* font = nullptr;
    ~Face() {
        if (font) TTF_CloseFont(font);
    }
};

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\n' || code == U'\r' || code == 0x00A0 || code == 0x200B;
}

Font::Font() : Object("Font") {}

// Defined here, where Face is a complete type, because destroying the unique_ptrs in faces_ needs
// its destructor.
Font::~Font() {
    faces_.clear();  // closes the TTF fonts before anything else goes
}

uint32_t Font::atlasGeneration() { return GlobalGeneration(); }

Font* Font::Default() {
    // Built on the first call and shared by later ones; the caller gets a plain pointer and must
    // not delete it.
    static std::unique_ptr<Font> font = [] {
        std::error_code ec;
        if (std::filesystem::exists(kRegularPath, ec)) {
            auto loaded = Load(kRegularPath, std::filesystem::exists(kBoldPath, ec) ? kBoldPath : "");
            if (loaded) return loaded;
        }
        Log::Warning("Font: DejaVu Sans not found; texts use the box font");
        return CreateBoxFont();
    }();
    return font.get();
}

std::unique_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath) {
    if (!EnsureTtf()) return nullptr;
    // Opens the file once at an arbitrary size to report a bad path now. The sizes really used are
    // opened later by FaceFor.
    TTF_Font* probe = TTF_OpenFont(regularPath.c_str(), 12);
    if (!probe) {
        Log::Error("Font: cannot open '" + regularPath + "': " + TTF_GetError());
        return nullptr;
    }
    TTF_CloseFont(probe);
    auto font = std::make_unique<Font>();
    font->SetName(std::filesystem::path(regularPath).stem().string());
    // A new Font starts as a box font, so this switch is what sends GetGlyph and GetMetrics to the
    // TrueType path.
    font->box_ = false;
    font->regularPath_ = regularPath;
    font->boldPath_ = boldPath;
    return font;
}

std::unique_ptr<Font> Font::CreateBoxFont() {
    auto font = std::make_unique<Font>();
    font->SetName("BoxFont");
    return font;
}

uint64_t Font::Key(char32_t code, int pixelSize, FontStyle style) {
    // Packs the three parts into separate bits: 21 for the code point (enough for 0x10FFFF), 16
    // for the size, then the style. 'A' at 16 px in Bold gives 65 | 16 << 21 | 1 << 37. Sizes that
    // differ by a multiple of 65536 would share a key.
    return static_cast<uint64_t>(code) | (static_cast<uint64_t>(pixelSize & 0xFFFF) << 21) |
           (static_cast<uint64_t>(style) << 37);
}

Font::Face* Font::FaceFor(int pixelSize, FontStyle style) {
    // The four styles fit in the low two bits: 16 px Italic is 16 * 4 + 2 = 66.
    uint32_t key = static_cast<uint32_t>(pixelSize) << 2 | static_cast<uint32_t>(style);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    bool boldFile = IsBold(style) && !boldPath_.empty();
    face->font = TTF_OpenFont((boldFile ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (face->font) {
        // Only what the file lacks is synthesised. BoldItalic with a bold file adds just the
        // slant; without one it adds both bold and italic.
        int synthetic = (IsBold(style) && !boldFile ? TTF_STYLE_BOLD : 0) | (IsItalic(style) ? TTF_STYLE_ITALIC : 0);
        TTF_SetFontStyle(face->font, synthetic);
    } else {
        Log::Error("Font: cannot open '" + regularPath_ + "' at " + std::to_string(pixelSize) + " px");
    }
    // A face that failed to open is stored too, so the error is logged once per size and style
    // instead of once per glyph.
    return faces_.emplace(key, std::move(face)).first->second.get();
}

FontMetrics Font::GetMetrics(int pixelSize, FontStyle style) {
    pixelSize = std::max(pixelSize, 1);
    float size = static_cast<float>(pixelSize);
    // At 20 px the box font gives ascent 16, descent 4 and line height 20.
    if (box_) return {size * kBoxAscent, size * kBoxDescent, size};
    Face* face = FaceFor(pixelSize, style);
    if (!face->font) return {size * kBoxAscent, size * kBoxDescent, size};
    // SDL_ttf reports the descent as a negative number below the baseline; FontMetrics holds it as
    // a positive distance.
    return {static_cast<float>(TTF_FontAscent(face->font)), static_cast<float>(-TTF_FontDescent(face->font)),
            static_cast<float>(TTF_FontLineSkip(face->font))};
}

const GlyphInfo& Font::GetGlyph(char32_t code, int pixelSize, FontStyle style) {
    pixelSize = std::max(pixelSize, 1);
    // Boxes look the same in each style, so they share one entry per code point and size.
    uint64_t key = Key(code, pixelSize, box_ ? FontStyle::Normal : style);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphInfo glyph = box_ ? BoxGlyph(code, pixelSize) : RenderGlyph(code, pixelSize, style);
    // Compared after the glyph is made, because that is when the atlas may have grown. Several
    // growths during one call raise the shared counter once.
    if (atlas_.generation() != seenGeneration_) {
        seenGeneration_ = atlas_.generation();
        ++GlobalGeneration();
    }
    // Blank results are stored as well, so a glyph without a bitmap is not rendered again. The
    // returned reference survives later insertions, since unordered_map does not move its elements
    // on a rehash.
    return glyphs_.emplace(key, glyph).first->second;
}

GlyphInfo Font::BoxGlyph(char32_t code, int pixelSize) {
    float size = static_cast<float>(pixelSize);
    GlyphInfo g;
    g.advance = code == U'\n' || code == U'\r' ? 0.0f : size * kBoxAdvance;
    if (IsBlank(code)) return g;
    // One 4 x 4 square serves all boxes of this font. It is allocated at the first visible glyph,
    // and boxX_ stays negative if the atlas has no room.
    if (boxX_ < 0 && atlas_.Allocate(4, 4, boxX_, boxY_)) atlas_.FillWhite(boxX_, boxY_, 4, 4);
    g.hasBitmap = boxX_ >= 0;
    // The inner texels of a white square, stretched over the box, so sampling stays white.
    g.atlasX = boxX_ + 1;
    g.atlasY = boxY_ + 1;
    g.atlasWidth = g.atlasHeight = 2;
    g.width = size * kBoxWidth;
    g.height = size * kBoxHeight;
    // Centres the box in its advance: at 20 px the advance is 12 and the width 10, which leaves 1
    // px on each side. With top equal to the height, the box stands on the baseline.
    g.left = size * (kBoxAdvance - kBoxWidth) * 0.5f;
    g.top = size * kBoxHeight;
    return g;
}

GlyphInfo Font::RenderGlyph(char32_t code, int pixelSize, FontStyle style) {
    GlyphInfo g;
    Face* face = FaceFor(pixelSize, style);
    // Line breaks return before the metrics are read, so their advance stays 0; spaces and tabs go
    // on and take theirs from the font.
    if (!face->font || code == U'\n' || code == U'\r') return g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face->font, code, &minX, &maxX, &minY, &maxY, &advance) == 0)
        g.advance = static_cast<float>(advance);
    if (IsBlank(code)) return g;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face->font, code, SDL_Color{255, 255, 255, 255});
    if (!surface) return g;
    Ink ink = ReadInk(surface);
    SDL_FreeSurface(surface);
    if (ink.maxX < ink.minX) return g;  // nothing inked
    // Both bounds are inclusive, hence the + 1: ink in columns 2 to 9 is 8 wide.
    int w = ink.maxX - ink.minX + 1, h = ink.maxY - ink.minY + 1;
    if (!atlas_.Allocate(w, h, g.atlasX, g.atlasY)) return g;
    // Starts at the first inked pixel and steps by the full surface width, so the trimmed box is
    // copied without an intermediate buffer.
    atlas_.Blit(g.atlasX, g.atlasY, w, h, &ink.alpha[static_cast<size_t>(ink.minY) * ink.width + ink.minX], ink.width);
    g.hasBitmap = true;
    g.atlasWidth = w;
    g.atlasHeight = h;
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    // The surface starts at the pen (shifted left by a negative bearing) with the baseline at the ascent.
    g.left = static_cast<float>(ink.minX + std::min(minX, 0));
    g.top = static_cast<float>(TTF_FontAscent(face->font) - ink.minY);
    return g;
}

}  // namespace engine
