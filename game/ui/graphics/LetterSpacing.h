#pragma once
// Extra space between the letters of the text on its object, in percent of the
// font size, keeping each line's alignment. Glyphs are matched to letters the
// way the text generator makes them: one quad per letter, none for spaces, line
// breaks or rich-text tags.
#include <vector>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIVertex.h"

class LetterSpacing : public engine::BaseMeshEffect {
public:
    // Kept for scenes that set it: tags are skipped whenever the text itself reads
    // them as tags, since they have no glyph to move.
    bool useRichText = false;

    float Spacing() const { return m_spacing; }
    // A different value redraws the text.
    void SetSpacing(float value);
    // The text on this object, found on first use.
    engine::Text* Text();

    void ModifyMesh(engine::VertexHelper& vh) override;

    static void Reflect(engine::TypeBuilder<LetterSpacing>& t);

private:
    // Moves the glyphs of visible characters [start, end) as one line; glyph runs on across lines.
    void MoveLine(int start, int end, float letterOffset, float alignment, int& glyph);

    float m_spacing = 0.0f;
    engine::Ref<engine::Text> m_text;
    std::vector<engine::TextChar> chars_;   // the visible characters, kept between rebuilds
    std::vector<engine::UIVertex> verts_;  // kept between rebuilds
};
