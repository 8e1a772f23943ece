/*
 * Spreads the letters of a text sideways once its mesh exists. ModifyMesh parses the text into
 * chars_, which the line starts index, and reads the triangles into verts_; MoveLine shifts them
 * line by line before they are written back. The glyph index runs on across lines, because blanks
 * count as characters but have no vertices.
 */
#include "game/ui/graphics/LetterSpacing.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/VertexHelper.h"

namespace {

// A glyph is a quad of two triangles, and the stream shares no vertices between them.
constexpr int kVertsPerGlyph = 6;

}  // namespace

void LetterSpacing::Reflect(engine::TypeBuilder<LetterSpacing>& t) {
    t.Base<engine::BaseMeshEffect>()
        .Field("useRichText", &LetterSpacing::useRichText)
        .Field("m_spacing", &LetterSpacing::m_spacing);
}
REFLECT_TYPE(LetterSpacing);

void LetterSpacing::SetSpacing(float value) {
    // An unchanged value returns early and so causes no rebuild.
    if (m_spacing == value) return;
    m_spacing = value;
    if (engine::Text* t = Text()) t->SetVerticesDirty();
}

engine::Text* LetterSpacing::Text() {
    if (!m_text) m_text = gameObject()->GetComponent<engine::Text>();
    return m_text.get();
}

void LetterSpacing::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    engine::Text* text = Text();
    if (!text) return;
    // The generator's line starts count these characters: tags out, spaces and breaks in.
    chars_.clear();
    engine::RichText::Parse(text->text(), text->supportRichText(), {text->fontSize(), text->fontStyle(), {}}, chars_);
    const std::vector<int>& starts = text->lineStartIndices();
    // Capped by both counts, so the lines reach neither hidden characters nor past the end of
    // chars_.
    const int shownEnd = std::min(text->cachedTextGenerator().characterCountVisible(), static_cast<int>(chars_.size()));

    vh.GetUIVertexStream(verts_);
    // Spacing is in hundredths of the font size: 10 at size 40 adds 4 units per letter.
    const float letterOffset = Spacing() * static_cast<float>(text->fontSize()) / 100.0f;
    const float alignment = engine::HorizontalFraction(text->alignment());
    int glyph = 0;
    for (size_t line = 0; line < starts.size(); ++line) {
        int end = line + 1 < starts.size() ? starts[line + 1] : shownEnd;
        MoveLine(starts[line], std::min(end, shownEnd), letterOffset, alignment, glyph);
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts_);
}

void LetterSpacing::MoveLine(int start, int end, float letterOffset, float alignment, int& glyph) {
    // The break that ends a line (a line feed, or the spaces a wrap broke at) is not part of it;
    // a word broken inside keeps every letter.
    while (end > start && engine::IsBlank(chars_[static_cast<size_t>(end - 1)].code)) --end;
    // Takes back the aligned share of the growth: four letters at 4 units grow by 12, so a
    // fraction of 0.5 gives shifts of -6, -2, 2 and 6.
    const float lineOffset = static_cast<float>(end - start - 1) * letterOffset * alignment;
    for (int i = start, visible = 0; i < end; ++i, ++visible) {
        // The loop still advances visible here, so a space widens the line like a letter, while
        // glyph stays put.
        if (engine::IsBlank(chars_[static_cast<size_t>(i)].code)) continue;  // no glyph
        const size_t first = static_cast<size_t>(glyph) * kVertsPerGlyph;
        // Stops when the stream holds fewer glyphs than the characters call for, before reading
        // past its end.
        if (first + kVertsPerGlyph > verts_.size()) return;
        const float dx = letterOffset * static_cast<float>(visible) - lineOffset;
        for (size_t v = first; v < first + kVertsPerGlyph; ++v) verts_[v].position.x += dx;
        ++glyph;
    }
}
