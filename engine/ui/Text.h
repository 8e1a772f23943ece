#pragma once
// Text: a label drawn from a font's glyph atlas, one quad per drawn glyph. See
// TextGenerator for how lines break and how characters are counted.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    // Redraws only when the text differs; OnTextWritten hears every write.
    void SetText(std::string text);
    // The font set here, or the default font.
    Font* font() const;
    void SetFont(Font* font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool on);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    // Shrinks or grows the size within [min, max] so the text fits its rect.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return minSize_; }
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMinSize(int size);
    void SetResizeTextMaxSize(int size);

    // The layout of the current text (rebuilt first when stale).
    const TextGenerator& cachedTextGenerator();
    // The visible-text index of each shown line's first character (see TextGenerator).
    const std::vector<int>& lineStartIndices();
    // Screen pixels per canvas unit of the canvas this text is on.
    float pixelsPerUnit() const;
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

    const Texture* mainTexture() const override;
    void PrepareForRebuild() override;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

    static void Reflect(TypeBuilder<Text>& t);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    // Called after every SetText, also of the same text, whoever writes it.
    virtual void OnTextWritten() {}
    // The string laid out, drawn and measured for the layout: text() unless a subclass shows
    // another one made from it (a text whose links lose their tags). Changing what it gives
    // does not mark the text dirty; the subclass does when it should.
    virtual std::string_view shownText() const { return text_; }

private:
    void Changed();

    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    TextGenerator generator_;
    mutable TextGenerator layoutGenerator_;  // for preferred sizes, apart from the mesh
    std::vector<int> lineStarts_;
    uint32_t builtGeneration_ = 0;
    const Font* builtFont_ = nullptr;
    float builtScale_ = 0.0f;
};

}  // namespace engine
