#pragma once
// TextGenerator: lays text out in a rect and builds one quad per drawn glyph.
// Lines break at '\n' and, when wrapping, after the last space that fits (a word
// longer than the line breaks inside it); spaces, line breaks and rich-text tags
// get no quad. Positions are in the rect's own space (pivot at the origin, y up),
// in canvas units; glyphs are rendered at fontSize x scaleFactor pixels.
//
// Character indices count the visible text: tags removed, spaces and line breaks
// included, one per code point. A line starts at its first character: after a
// wrap, the first character after the breaking space(s); after a '\n', the
// character after it. Every text has at least one line (an empty text one empty
// line starting at 0).
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIVertex.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
    Font* font = nullptr;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();
    float lineSpacing = 1.0f;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Vector2 generationExtents;  // the rect's size
    Vector2 pivot{0.5f, 0.5f};
    bool resizeTextForBestFit = false;  // the largest size in [min, max] that fits
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float scaleFactor = 1.0f;  // screen pixels per canvas unit
};

struct UILineInfo {
    int startCharIdx = 0;
    float height = 0.0f;  // line height before line spacing
    float topY = 0.0f;    // the line's top edge in rect space
};

class TextGenerator {
public:
    // Lays the text out; false when lines were cut off by vertical truncation.
    bool Populate(std::string_view text, const TextGenerationSettings& settings);

    // Four per drawn glyph: bottom-left, top-left, top-right, bottom-right.
    const std::vector<UIVertex>& verts() const { return verts_; }
    int quadCount() const { return static_cast<int>(verts_.size() / 4); }
    // The lines shown.
    const std::vector<UILineInfo>& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Every visible character, shown or cut off.
    int characterCount() const { return static_cast<int>(chars_.size()); }
    // The characters on the lines shown.
    int characterCountVisible() const { return visibleChars_; }
    int fontSizeUsedForBestFit() const { return fontSizeUsed_; }
    // Around the glyph quads.
    Rect rectExtents() const { return extents_; }

    // The quads Populate makes for `text` when every line shows and the font has every glyph:
    // one per visible character that is not blank (tags, spaces and line breaks make none).
    static int DrawnGlyphCount(std::string_view text, bool richText);

    // The widest line with no wrapping, canvas units.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    // All lines at the settings' width (wrapped when wrapping).
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

private:
    struct Measure {
        float advance;
        float ascent;
        float lineHeight;
    };
    struct Line {
        int start;
        int end;  // one past the last character
        float width;
        float ascent;
        float height;
        float top;
    };

    void Parse(std::string_view text, const TextGenerationSettings& s, int fontSize);
    void BreakLines(const TextGenerationSettings& s, bool wrap, float maxWidth);
    void PushLine(int start, int end);
    float BlockHeight(size_t lineCount) const;
    int FitFontSize(std::string_view text, const TextGenerationSettings& s);
    bool Fits(const TextGenerationSettings& s) const;
    size_t KeptLines(const TextGenerationSettings& s) const;
    void EmitLine(const Line& line, Vector2 pen, float baseline, const TextGenerationSettings& s);
    void AddQuad(const GlyphInfo& g, float x, float baseline, Color32 color, const TextGenerationSettings& s);

    std::vector<TextChar> chars_;
    std::vector<Measure> measures_;
    std::vector<Line> layout_;
    std::vector<UILineInfo> lines_;
    std::vector<UIVertex> verts_;
    FontMetrics baseMetrics_;
    int visibleChars_ = 0;
    int fontSizeUsed_ = 0;
    Rect extents_;
};

}  // namespace engine
