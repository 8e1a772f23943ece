/*
 * Feeds a string and its style settings to a text generator and copies the resulting quads into
 * the graphic's mesh. Setters mark the mesh and the layout dirty; the rebuild then calls
 * OnPopulateMesh, which also records the font, atlas generation and scale it used.
 * PrepareForRebuild compares those records with the present ones to catch changes no setter
 * reports. Preferred sizes come from a second generator, so measuring leaves the drawn layout
 * alone.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::fontSize_)
        .Field("fontStyle", &Text::fontStyle_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("richText", &Text::richText_)
        .Field("alignment", &Text::alignment_)
        .Field("horizontalOverflow", &Text::horizontalOverflow_)
        .Field("verticalOverflow", &Text::verticalOverflow_)
        .Field("resizeTextForBestFit", &Text::bestFit_)
        .Field("resizeTextMinSize", &Text::minSize_)
        .Field("resizeTextMaxSize", &Text::maxSize_);
}
REFLECT_TYPE(Text);

// Text and style affect both the quads and the preferred size, so both are marked.
void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

// Each generated setter ignores an equal value, which spares a rebuild when the same setting is
// written every frame.
#define TEXT_SETTER(Name, field, Type) \
    void Text::Set##Name(Type v) {     \
        if (field == v) return;        \
        field = v;                     \
        Changed();                     \
    }
TEXT_SETTER(FontSize, fontSize_, int)
TEXT_SETTER(FontStyle, fontStyle_, FontStyle)
TEXT_SETTER(LineSpacing, lineSpacing_, float)
TEXT_SETTER(SupportRichText, richText_, bool)
TEXT_SETTER(Alignment, alignment_, TextAnchor)
TEXT_SETTER(HorizontalOverflow, horizontalOverflow_, HorizontalWrapMode)
TEXT_SETTER(VerticalOverflow, verticalOverflow_, VerticalWrapMode)
TEXT_SETTER(ResizeTextForBestFit, bestFit_, bool)
TEXT_SETTER(ResizeTextMinSize, minSize_, int)
TEXT_SETTER(ResizeTextMaxSize, maxSize_, int)
#undef TEXT_SETTER

void Text::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        Changed();
    }
    OnTextWritten();
}

Font* Text::font() const { return font_ ? font_.get() : Font::Default(); }

void Text::SetFont(Font* font) {
    font_ = font;
    Changed();
}

// Off a canvas the scale is 1, so glyphs are made at their nominal size.
float Text::pixelsPerUnit() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = font();
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.color = color_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.textAnchor = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.generationExtents = extents;
    s.pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = minSize_;
    s.resizeTextMaxSize = maxSize_;
    s.scaleFactor = pixelsPerUnit();
    return s;
}

const Texture* Text::mainTexture() const { return font()->atlasTexture(); }

void Text::PrepareForRebuild() {
    // A grown atlas or a new canvas scale moves every glyph's uv or pixel size.
    const Font* f = font();
    if (f != builtFont_ || f->generation() != builtGeneration_ || pixelsPerUnit() != builtScale_) SetVerticesDirty();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    Font* f = font();
    generator_.Populate(shownText(), GetGenerationSettings(rectTransform()->rect().size()));
    builtFont_ = f;
    // Read after Populate, because laying out text can request new glyphs and so change the
    // generation. An older number would make the next PrepareForRebuild mark the mesh dirty again.
    builtGeneration_ = f->generation();
    builtScale_ = pixelsPerUnit();
    const auto& verts = generator_.verts();
    // The generator emits four vertices per glyph; the bound i + 3 keeps each quad inside the
    // array.
    for (size_t i = 0; i + 3 < verts.size(); i += 4) vh.AddUIVertexQuad(&verts[i]);
    lineStarts_.clear();
    for (const UILineInfo& line : generator_.lines()) lineStarts_.push_back(line.startCharIdx);
}

const TextGenerator& Text::cachedTextGenerator() {
    // Must come before Rebuild, or a changed atlas or canvas scale would go unnoticed and the old
    // layout be returned.
    PrepareForRebuild();
    Rebuild();
    return generator_;
}

const std::vector<int>& Text::lineStartIndices() {
    cachedTextGenerator();
    return lineStarts_;
}

float Text::preferredWidth() const {
    // Zero extents do no harm here, since the preferred width is measured without wrapping.
    return layoutGenerator_.GetPreferredWidth(shownText(), GetGenerationSettings(Vector2::zero()));
}

float Text::preferredHeight() const {
    // The height depends on the rect's present width when wrapping, so the width has to be settled
    // before this is asked.
    Vector2 extents = rectTransform() ? rectTransform()->rect().size() : Vector2::zero();
    return layoutGenerator_.GetPreferredHeight(shownText(), GetGenerationSettings(extents));
}

}  // namespace engine
