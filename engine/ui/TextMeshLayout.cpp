/*
 * Turns a text mesh's string into positioned glyph quads, appended to the caller's list, and
 * returns the atlas texture they sample. Layout walks the text twice with the same line splitting:
 * the first pass measures the block, the second places glyphs from the anchor and alignment. Glyph
 * metrics are in raster pixels, and one scale factor converts them to the mesh's line height.
 * Install hands Layout to TextMesh as a function pointer.
 */
#include "engine/ui/TextMeshLayout.h"

#include <algorithm>
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// The next code point of UTF-8 text at i (advancing i); a broken byte reads as itself.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    // The cast keeps bytes from 0x80 up positive where char is signed, so the range tests below
    // hold.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i++);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // ASCII, a stray continuation byte and a sequence cut off by the end return here; i has
    // already moved one byte, so callers' loops still advance.
    if (extra == 0 || i + static_cast<size_t>(extra) > s.size()) return lead;
    // The mask keeps the lead byte's payload bits: E2 82 AC has extra 2 and mask 0x0F, giving 0x2,
    // then 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> extra);
    for (; extra > 0; --extra) code = (code << 6) | (byte(i++) & 0x3F);
    return code;
}

// Labels in the world are short and read from afar: always bold.
constexpr FontStyle kStyle = FontStyle::Bold;

// Pen advance of one line (from `from` to the next newline or the end), in pixels.
float LineAdvance(Font& font, const std::string& text, size_t from, FontStyle style) {
    float advance = 0.0f;
    for (size_t i = from; i < text.size() && text[i] != '\n';)
        advance += font.GetGlyph(NextCodePoint(text, i), TextMeshLayout::RASTER_SIZE, style).advance;
    return advance;
}

const Texture* Layout(const TextMesh& mesh, std::vector<TextMeshGlyph>& out) {
    Font* font = Font::Default();
    const std::string& text = mesh.text();
    if (!font || text.empty()) return nullptr;
    const FontStyle style = kStyle;
    const FontMetrics metrics = font->GetMetrics(TextMeshLayout::RASTER_SIZE, style);
    // A font reporting no line height gives scale 0 rather than a division by zero.
    const float scale = metrics.lineHeight > 0.0f ? mesh.lineHeight() / metrics.lineHeight : 0.0f;
    const float lineStep = mesh.lineHeight() * mesh.lineSpacing();

    // First pass: the block's size (and every glyph in the atlas before uvs are read).
    int lines = 1;
    float widest = 0.0f;
    for (size_t start = 0;;) {
        widest = std::max(widest, LineAdvance(*font, text, start, style) * scale);
        const size_t newline = text.find('\n', start);
        if (newline == std::string::npos) break;
        start = newline + 1;
        ++lines;
    }
    // Spacing applies only between lines: line height 2, spacing 1.5 and three lines make 2 + 2 *
    // 3 = 8.
    const float height = mesh.lineHeight() + static_cast<float>(lines - 1) * lineStep;
    const int anchor = static_cast<int>(mesh.anchor());
    // The anchor's value is read as row * 3 + column, so 4 gives column 1 and row 1: left is minus
    // half the width, top is half the height, and the block is centred on the origin.
    const float left = -widest * 0.5f * static_cast<float>(anchor % 3);
    const float top = height * 0.5f * static_cast<float>(anchor / 3);
    const Vector2 atlas = font->atlasSize();

    // Second pass: one quad per drawn glyph.
    float baseline = top - metrics.ascent * scale;
    for (size_t start = 0;;) {
        const float lineWidth = LineAdvance(*font, text, start, style) * scale;
        float pen = left;
        // Alignment moves a line within the widest line's width, so the widest line itself never
        // shifts.
        if (mesh.alignment() == TextAlignment::Center) pen += (widest - lineWidth) * 0.5f;
        if (mesh.alignment() == TextAlignment::Right) pen += widest - lineWidth;
        size_t i = start;
        while (i < text.size() && text[i] != '\n') {
            const GlyphInfo& g = font->GetGlyph(NextCodePoint(text, i), TextMeshLayout::RASTER_SIZE, style);
            if (g.hasBitmap) {
                TextMeshGlyph glyph;
                glyph.min = {pen + g.left * scale, baseline + (g.top - g.height) * scale};
                glyph.max = {glyph.min.x + g.width * scale, baseline + g.top * scale};
                glyph.uvTopLeft = {static_cast<float>(g.atlasX) / atlas.x,
                                   static_cast<float>(g.atlasY) / atlas.y};
                glyph.uvBottomRight = {static_cast<float>(g.atlasX + g.atlasWidth) / atlas.x,
                                       static_cast<float>(g.atlasY + g.atlasHeight) / atlas.y};
                out.push_back(glyph);
            }
            // Glyphs without a bitmap, such as spaces, still move the pen.
            pen += g.advance * scale;
        }
        // A trailing newline starts one more empty line here, matching the count of the first
        // pass.
        if (i >= text.size()) break;
        start = i + 1;
        baseline -= lineStep;
    }
    return font->atlasTexture();
}

}  // namespace

void TextMeshLayout::Install() {
    // A layout that is already set stays in place.
    if (!TextMesh::hasLayout()) TextMesh::SetLayout(&Layout);
}

}  // namespace engine
