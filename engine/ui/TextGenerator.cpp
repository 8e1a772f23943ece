/*
 * Lays out text in canvas units and produces glyph quads and line records. Parse turns the string
 * into styled characters with a parallel array of measures, BreakLines groups them into lines, and
 * Populate places the lines that are kept and emits their quads. Best fit and the preferred sizes
 * run the same first two steps, so they overwrite the shared characters, measures and layout but
 * not the emitted vertices. Glyphs are requested at pixel size, and their metrics are divided by
 * the scale to return to canvas units.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <limits>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

constexpr float kFitSlack = 0.001f;  // rounding room when comparing against the rect

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x200B; }

// A size of 14 at scale 1.5 asks for 21 pixels; the floor of 1 keeps tiny scales from asking for
// size 0.
int PixelSize(int size, float scale) { return std::max(1, Mathf::RoundToInt(static_cast<float>(size) * scale)); }

float Scale(const TextGenerationSettings& s) { return s.scaleFactor > 0.0f ? s.scaleFactor : 1.0f; }

}  // namespace

void TextGenerator::Parse(std::string_view text, const TextGenerationSettings& s, int fontSize) {
    chars_.clear();
    measures_.clear();
    float scale = Scale(s);
    RichText::Parse(text, s.richText, {fontSize, s.fontStyle, Color32(s.color)}, chars_);
    // Sizes from tags follow the size best fit chose, in proportion.
    float sizeRatio = s.fontSize > 0 ? static_cast<float>(fontSize) / static_cast<float>(s.fontSize) : 1.0f;
    FontMetrics base = s.font->GetMetrics(PixelSize(fontSize, scale), s.fontStyle);
    baseMetrics_ = {base.ascent / scale, base.descent / scale, base.lineHeight / scale};
    for (TextChar& c : chars_) {
        if (sizeRatio != 1.0f && c.size != fontSize) c.size = std::max(1, Mathf::RoundToInt(c.size * sizeRatio));
        int px = PixelSize(c.size, scale);
        // Requesting every glyph here, before Populate emits a quad, lets the atlas take in new
        // glyphs before any uv is computed from its size.
        const GlyphInfo& g = s.font->GetGlyph(c.code, px, c.style);
        FontMetrics m = c.size == fontSize && c.style == s.fontStyle ? base : s.font->GetMetrics(px, c.style);
        measures_.push_back({g.advance / scale, m.ascent / scale, m.lineHeight / scale});
    }
}

// Takes characters from start up to but not including end. With advances 5, 5 and 3 for "ab ", the
// width is 10, not 13, so right-aligned or centred text ignores the blank. The tallest character
// sets the line's height.
void TextGenerator::PushLine(int start, int end) {
    Line line{start, end, 0.0f, 0.0f, 0.0f, 0.0f};
    // Trailing blanks do not count towards the width.
    float x = 0.0f, width = 0.0f;
    for (int i = start; i < end; ++i) {
        const Measure& m = measures_[static_cast<size_t>(i)];
        x += m.advance;
        if (!IsBlank(chars_[static_cast<size_t>(i)].code)) width = x;
        line.ascent = std::max(line.ascent, m.ascent);
        line.height = std::max(line.height, m.lineHeight);
    }
    line.width = width;
    // A line without characters, as after a final newline, still takes up the base font's height.
    if (line.height == 0.0f) {
        line.ascent = baseMetrics_.ascent;
        line.height = baseMetrics_.lineHeight;
    }
    layout_.push_back(line);
}

// With a width of 10 and every advance 3, "ab cd" reaches 9 after the space; c would make 12, so
// the lines are [0, 3) and [3, 5). Spaces themselves never cause a break and may hang over the
// edge.
void TextGenerator::BreakLines(const TextGenerationSettings& s, bool wrap, float maxWidth) {
    layout_.clear();
    const int n = static_cast<int>(chars_.size());
    int lineStart = 0, lastSpace = -1, i = 0;
    float x = 0.0f;
    while (i < n) {
        char32_t c = chars_[static_cast<size_t>(i)].code;
        if (c == U'\n') {
            // The newline belongs to the line it ends, so each line starts where the previous one
            // stopped.
            PushLine(lineStart, i + 1);
            lineStart = ++i;
            x = 0.0f;
            lastSpace = -1;
            continue;
        }
        float advance = measures_[static_cast<size_t>(i)].advance;
        // Requiring i > lineStart leaves at least one character on each wrapped line; without it,
        // a glyph wider than the rect would loop forever.
        if (wrap && !IsSpace(c) && i > lineStart && x + advance > maxWidth + kFitSlack) {
            // Break after the last space on the line, or inside a word too long for it.
            int end = lastSpace >= lineStart ? lastSpace + 1 : i;
            PushLine(lineStart, end);
            lineStart = end;
            lastSpace = -1;
            x = 0.0f;
            // Characters between the break and i move to the new line, so their advances are added
            // again. Then i, not advanced, is tested once more against that line.
            for (int k = lineStart; k < i; ++k) x += measures_[static_cast<size_t>(k)].advance;
            continue;
        }
        if (IsSpace(c)) lastSpace = i;
        x += advance;
        ++i;
    }
    // Runs even for empty text, so the layout holds at least one line.
    PushLine(lineStart, n);
    // Tops count downwards: height 20 and spacing 1.5 give 0, 30 and 60, and BlockHeight of all
    // three is 80, not 90.
    float top = 0.0f;
    for (Line& line : layout_) {
        line.top = top;
        top += line.height * s.lineSpacing;
    }
}

// Line spacing separates lines; the last line ends at its own height.
float TextGenerator::BlockHeight(size_t count) const {
    if (count == 0) return 0.0f;
    const Line& last = layout_[count - 1];
    return last.top + last.height;
}

size_t TextGenerator::KeptLines(const TextGenerationSettings& s) const {
    if (s.verticalOverflow == VerticalWrapMode::Overflow) return layout_.size();
    size_t kept = 0;
    // Stops at the first line that ends below the rect. With those tops and a height of 50, two
    // lines are kept.
    while (kept < layout_.size() && layout_[kept].top + layout_[kept].height <= s.generationExtents.y + kFitSlack)
        ++kept;
    return kept;
}

bool TextGenerator::Fits(const TextGenerationSettings& s) const {
    if (BlockHeight(layout_.size()) > s.generationExtents.y + kFitSlack) return false;
    if (s.horizontalOverflow == HorizontalWrapMode::Wrap) {
        // A word broken inside itself does not fit either.
        for (size_t i = 1; i < layout_.size(); ++i) {
            // The character before a line's start tells how the previous line ended; a non-blank
            // one means a word was split.
            int prev = layout_[i].start - 1;
            if (prev >= 0 && !IsBlank(chars_[static_cast<size_t>(prev)].code)) return false;
        }
        return true;
    }
    for (const Line& line : layout_)
        if (line.width > s.generationExtents.x + kFitSlack) return false;
    return true;
}

// A binary search that takes for granted that sizes below a fitting one fit too. From 10 to 40 it
// tries 25, then 33 if that fits or 17 if not. When nothing fits, the smallest size is returned.
int TextGenerator::FitFontSize(std::string_view text, const TextGenerationSettings& s) {
    int lo = std::max(1, s.resizeTextMinSize), hi = std::max(lo, s.resizeTextMaxSize), best = lo;
    bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        Parse(text, s, mid);
        BreakLines(s, wrap, s.generationExtents.x);
        if (Fits(s)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

// Returns true only when every line was kept; without a font it returns false with the previous
// output already cleared.
bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    verts_.clear();
    lines_.clear();
    extents_ = {};
    visibleChars_ = 0;
    if (!s.font) return false;
    fontSizeUsed_ = s.resizeTextForBestFit ? FitFontSize(text, s) : s.fontSize;
    // Needed after best fit as well, because the search leaves the layout of the last size it
    // tried, which need not be the best one.
    Parse(text, s, fontSizeUsed_);
    BreakLines(s, s.horizontalOverflow == HorizontalWrapMode::Wrap, s.generationExtents.x);
    size_t kept = KeptLines(s);
    Vector2 size = s.generationExtents;
    // Positions are relative to the pivot: a 200 by 100 rect with its pivot at the centre has left
    // -100 and top 50.
    float left = -s.pivot.x * size.x, top = (1.0f - s.pivot.y) * size.y;
    // A 40 high block in a 100 high rect with fraction 0.5 moves down 30. An overflowing block
    // gives a negative offset and moves up.
    float offsetY = (size.y - BlockHeight(kept)) * VerticalFractionFromTop(s.textAnchor);
    bool first = true;
    for (size_t i = 0; i < kept; ++i) {
        const Line& line = layout_[i];
        float lineTop = top - offsetY - line.top;
        lines_.push_back({line.start, line.height, lineTop});
        float x = left + (size.x - line.width) * HorizontalFraction(s.textAnchor);
        size_t before = verts_.size();
        EmitLine(line, {x, 0.0f}, lineTop - line.ascent, s);
        for (size_t v = before; v < verts_.size(); ++v) {
            Vector2 p = verts_[v].position;
            // The first vertex seeds the box; growing it from the empty rect would always pull in
            // the origin.
            if (first) extents_ = Rect(p, Vector2::zero());
            first = false;
            extents_ = Rect::MinMaxRect(std::min(extents_.xMin(), p.x), std::min(extents_.yMin(), p.y),
                                        std::max(extents_.xMax(), p.x), std::max(extents_.yMax(), p.y));
        }
        visibleChars_ = line.end;
    }
    return kept == layout_.size();
}

void TextGenerator::EmitLine(const Line& line, Vector2 pen, float baseline, const TextGenerationSettings& s) {
    float scale = Scale(s);
    float x = pen.x;
    for (int i = line.start; i < line.end; ++i) {
        const TextChar& c = chars_[static_cast<size_t>(i)];
        if (!IsBlank(c.code)) {
            // Uses the same pixel size and style as Parse, so the glyph drawn matches the advance
            // measured.
            const GlyphInfo& g = s.font->GetGlyph(c.code, PixelSize(c.size, scale), c.style);
            if (g.hasBitmap) AddQuad(g, x, baseline, c.color, s);
        }
        // The pen moves for blanks and glyphs without a bitmap too, which keeps the gaps between
        // words.
        x += measures_[static_cast<size_t>(i)].advance;
    }
}

void TextGenerator::AddQuad(const GlyphInfo& g, float x, float baseline, Color32 color, const TextGenerationSettings& s) {
    float scale = Scale(s);
    Vector2 atlas = s.font->atlasSize();
    float x0 = x + g.left / scale, x1 = x0 + g.width / scale;
    float y1 = baseline + g.top / scale, y0 = y1 - g.height / scale;
    // uv0 starts at the texture's bottom; atlas rows count from the top.
    float u0 = static_cast<float>(g.atlasX) / atlas.x, u1 = static_cast<float>(g.atlasX + g.atlasWidth) / atlas.x;
    // In an atlas 256 high, a glyph at row 64 with height 32 gets vTop 0.75 and vBottom 0.625.
    float vTop = 1.0f - static_cast<float>(g.atlasY) / atlas.y;
    float vBottom = 1.0f - static_cast<float>(g.atlasY + g.atlasHeight) / atlas.y;
    // Corners go bottom left, top left, top right, bottom right. Text::OnPopulateMesh reads them
    // in groups of four, so a glyph must add exactly four.
    verts_.push_back({{x0, y0, 0.0f}, color, {u0, vBottom}});
    verts_.push_back({{x0, y1, 0.0f}, color, {u0, vTop}});
    verts_.push_back({{x1, y1, 0.0f}, color, {u1, vTop}});
    verts_.push_back({{x1, y0, 0.0f}, color, {u1, vBottom}});
}

// Needs no font or layout; default style values will do, since only the character codes are
// examined.
int TextGenerator::DrawnGlyphCount(std::string_view text, bool richText) {
    static std::vector<TextChar> scratch;  // main thread only; keeps its capacity
    scratch.clear();
    RichText::Parse(text, richText, {}, scratch);
    return static_cast<int>(
        std::count_if(scratch.begin(), scratch.end(), [](const TextChar& c) { return !IsBlank(c.code); }));
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& s) {
    if (!s.font) return 0.0f;
    // Uses the set font size even when best fit is on. Only newlines break lines here, so the
    // result is the widest unwrapped line.
    Parse(text, s, s.fontSize);
    BreakLines(s, false, std::numeric_limits<float>::infinity());
    float width = 0.0f;
    for (const Line& line : layout_) width = std::max(width, line.width);
    return width;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& s) {
    if (!s.font) return 0.0f;
    Parse(text, s, s.fontSize);
    BreakLines(s, s.horizontalOverflow == HorizontalWrapMode::Wrap, s.generationExtents.x);
    return BlockHeight(layout_.size());
}

}  // namespace engine
