#pragma once
// TextMesh: text placed in the world, in the object's xy plane facing -z. The
// glyphs come from a layout the text layer installs (SetLayout); until one is
// installed a TextMesh keeps its data, takes up an estimated box and draws nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

// One glyph of laid-out text.
struct TextMeshGlyph {
    Vector2 min;            // bottom-left corner, local units (y up)
    Vector2 max;            // top-right corner
    Vector2 uvTopLeft;      // atlas coordinates as in a DrawVertex (origin top-left)
    Vector2 uvBottomRight;
    Color color = Color::white();
};

class TextMesh : public Renderer {
public:
    // Fills glyphs for text in the mesh's local units and returns their atlas (null: none drawn).
    using Layout = std::function<const Texture*(const TextMesh& text, std::vector<TextMeshGlyph>& glyphs)>;
    static void SetLayout(Layout layout);
    static bool hasLayout();

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }  // 0: the font's own size
    void SetFontSize(int size) { fontSize_ = size; }
    // World units per font unit, before the transform's scale.
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Which point of the text block sits at the object's origin.
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a) { anchor_ = a; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }

    // The height of one line in local units (without the line spacing).
    float lineHeight() const;

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<TextMesh>& t);

private:
    // The estimated block (local units) when no layout is installed.
    Bounds EstimatedLocalBounds() const;

    std::string text_;
    int fontSize_ = 0;
    float characterSize_ = 1.0f;
    float lineSpacing_ = 1.0f;
    Color color_ = Color::white();
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace engine
